// Runs the built kelvora as a child process and collects what it prints.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Environment changes for the child: a value sets a variable, an empty
// optional-like marker ("\x01unset") removes it.
inline const std::string kUnset = "\x01unset";

ProcessResult RunKelvora(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {});
