// Root reads and writes every file; for the life of a FileAccessAsNobody,
// this process accesses files as the ordinary user nobody (65534), as a
// student or teacher would. Only the file-system user and group ids change;
// nothing changes when the process is not root.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

class FileAccessAsNobody {
 public:
  FileAccessAsNobody() : root_(geteuid() == 0) {
    if (root_) {
      setfsgid(65534);
      setfsuid(65534);
    }
  }
  ~FileAccessAsNobody() {
    if (root_) {
      setfsuid(0);
      setfsgid(0);
    }
  }
  FileAccessAsNobody(const FileAccessAsNobody&) = delete;
  FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;

 private:
  bool root_;
};
