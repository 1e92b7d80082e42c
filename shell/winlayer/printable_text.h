// Text a message may echo: control characters and bytes above 0x7E escaped
// (\n, \t, \x1b), and a long one cut to its start and "...", so the
// message stays one short line of plain text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string PrintableText(std::string_view sz, std::size_t cchShown = 40);
