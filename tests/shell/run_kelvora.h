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

// A key sequence and what the key mode prints for it, help off.
struct KeysCase {
  const char* name;
  std::string szKeys;
  std::string expectedOut;
};

// Runs each case and expects status 0, its output and nothing on error.
void ExpectKeys(const std::vector<KeysCase>& cases);
