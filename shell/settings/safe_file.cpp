#include "safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <random>
#include <string_view>

#include "system/file_descriptor.h"

namespace {

// More links than this in a row is a loop, as the kernel counts.
constexpr int kMaxLinks = 40;

// An instance holds the folder for one write; one that has held it this
// long has hung, and the write goes ahead without it.
constexpr int kLockTries = 200;
constexpr long kLockPauseNs = 10'000'000;

std::string FolderOf(const std::string& szPath) {
  const std::size_t slash = szPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : szPath.substr(0, slash);
}

// The folders above the file that are missing, and only those.
bool MakeFolders(const std::string& szPath) {
  const std::size_t slash = szPath.rfind('/');
  if (slash == 0 || slash == std::string::npos) return true;
  const std::string szFolder = szPath.substr(0, slash);
  struct stat st {};
  if (stat(szFolder.c_str(), &st) == 0) return true;
  return MakeFolders(szFolder) && (mkdir(szFolder.c_str(), 0700) == 0 || errno == EEXIST);
}

// The path that the links starting at szPath end at; a dotfile manager
// keeps the file as a link into its own folder, and the link must stay.
std::optional<std::string> LastTarget(std::string szPath) {
  for (int hops = 0; hops <= kMaxLinks; ++hops) {
    struct stat st {};
    if (lstat(szPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return szPath;
    std::string szLink(PATH_MAX, '\0');
    const ssize_t n = readlink(szPath.c_str(), szLink.data(), szLink.size());
    if (n < 0 || static_cast<std::size_t>(n) == szLink.size()) return std::nullopt;
    szLink.resize(static_cast<std::size_t>(n));
    szPath = szLink.starts_with('/') ? szLink : FolderOf(szPath) + "/" + szLink;
  }
  errno = ELOOP;
  return std::nullopt;
}

void LockFolder(int fdFolder) {
  for (int i = 0; i < kLockTries; ++i) {
    if (flock(fdFolder, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
    const timespec pause{0, kLockPauseNs};
    nanosleep(&pause, nullptr);
  }
}

bool WriteAll(int fd, std::string_view sz) {
  while (!sz.empty()) {
    const ssize_t n = write(fd, sz.data(), sz.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sz.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name no other process or earlier save uses; a name that is taken, by
// whatever, is passed over, never opened.
int CreateTemporary(const std::string& szPath, std::string& szTemp) {
  static unsigned serial = 0;
  static std::minstd_rand random{std::random_device{}()};
  for (int tries = 0; tries < 100; ++tries) {
    szTemp = szPath + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++serial) + "." +
             std::to_string(random() % 1000000);
    const int fd = open(szTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileText ReadRegularFile(const std::string& szPath, std::size_t cbMax) {
  FileText file;
  const FileDescriptor fd(open(szPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || fstat(fd.get(), &st) != 0) {
    file.error = errno;
    file.kind = file.error == ENOENT ? FileText::Kind::Missing : FileText::Kind::Unreadable;
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    file.kind = FileText::Kind::NotRegular;
    return file;
  }
  file.kind = FileText::Kind::Text;
  file.szText.resize(cbMax + 1);
  std::size_t cbRead = 0;
  while (cbRead < file.szText.size()) {
    const ssize_t n = read(fd.get(), file.szText.data() + cbRead, file.szText.size() - cbRead);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      file.error = errno;
      file.kind = FileText::Kind::Unreadable;
      break;
    }
    if (n == 0) break;
    cbRead += static_cast<std::size_t>(n);
  }
  file.szText.resize(cbRead);
  if (file.kind == FileText::Kind::Text && cbRead > cbMax) file.kind = FileText::Kind::TooLong;
  return file;
}

int UpdateFile(const std::string& szPath, std::size_t cbMax,
               const std::function<std::optional<std::string>(const FileText&)>& compose) {
  if (!MakeFolders(szPath)) return errno;
  const std::optional<std::string> szTarget = LastTarget(szPath);
  if (!szTarget) return errno;
  const FileDescriptor folder(
      open(FolderOf(*szTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat stFolder {};
  if (folder.get() < 0 || fstat(folder.get(), &stFolder) != 0) return errno;
  // A folder made read-only keeps its files, even for root, whom the mode
  // does not stop.
  if ((stFolder.st_mode & S_IWUSR) == 0) return EACCES;
  LockFolder(folder.get());

  const std::optional<std::string> szText = compose(ReadRegularFile(*szTarget, cbMax));
  if (!szText) return 0;
  std::string szTemp;
  FileDescriptor temp(CreateTemporary(*szTarget, szTemp));
  if (temp.get() < 0) return errno;
  // The file keeps the permissions it had.
  struct stat stFile {};
  bool fDone = stat(szTarget->c_str(), &stFile) != 0 || !S_ISREG(stFile.st_mode) ||
               fchmod(temp.get(), stFile.st_mode & 0777) == 0;
  fDone = fDone && WriteAll(temp.get(), *szText) && fsync(temp.get()) == 0;
  fDone = temp.Close() == 0 && fDone;
  fDone = fDone && rename(szTemp.c_str(), szTarget->c_str()) == 0;
  const int error = fDone ? 0 : errno;
  if (!fDone) unlink(szTemp.c_str());
  // The rename itself survives a crash once the folder is synced.
  if (fDone) fsync(folder.get());
  return error;
}
