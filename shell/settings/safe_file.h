// A small file of the user's own, read and replaced so that nothing else
// that may lie at its name (a FIFO, a device, a link planted at a
// temporary's name, another instance writing at the same moment) can hang
// the program, be written through or leave the file half written.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct FileText {
  enum class Kind {
    Text,        // szText holds the whole file
    Missing,     // no file (or a link to none)
    NotRegular,  // a FIFO, a device, a folder, ...: never read
    TooLong,     // more than the bound
    Unreadable,  // error says why
  };
  Kind kind = Kind::Missing;
  std::string szText;
  int error = 0;
};

// Opens without waiting (a FIFO with no writer would block for ever) and
// reads only a regular file of at most cbMax bytes.
FileText ReadRegularFile(const std::string& szPath, std::size_t cbMax);

// Replaces the file at szPath, or the last target of the link there (the
// link stays), with what compose makes of its contents as they are now.
// The folders above szPath are made when missing. While the folder is
// locked against other instances the file is read again, compose runs and
// its text goes to a temporary of a name of its own, created exclusively,
// which is synced and renamed over the file: a reader sees the old file or
// the new, never part of one. compose may return nothing to leave the file
// as it is. Returns 0, or the errno of what failed (nothing is left behind).
int UpdateFile(const std::string& szPath, std::size_t cbMax,
               const std::function<std::optional<std::string>(const FileText&)>& compose);
