#include "config/drive_type_linux.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Made before main: they are still there when a lost display ends the
// lesson from within exit().
const QSet<QString> kNetworkTypes = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs",
    "fuse.sshfs", "sshfs", "fuse.glusterfs", "davfs", "fuse.davfs2", "fuse.rclone", "lustre"};

const QSet<QString> kPseudoTypes = {
    "proc", "sysfs", "devpts", "devtmpfs", "debugfs", "tracefs", "securityfs", "cgroup",
    "cgroup2", "pstore", "bpf", "configfs", "fusectl", "mqueue", "hugetlbfs", "autofs",
    "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs"};

// Whether the block device /sys/dev/block/<major>:<minor> (or the disk the
// partition belongs to) is marked removable; nothing when there is no device.
std::optional<bool> RemovableDevice(const QString& majorMinor) {
  const QString device = QFileInfo(QStringLiteral("/sys/dev/block/") + majorMinor).canonicalFilePath();
  if (device.isEmpty()) return std::nullopt;
  for (QString dir = device; dir.startsWith(QStringLiteral("/sys/devices"));
       dir = QFileInfo(dir).path()) {
    QFile flag(dir + QStringLiteral("/removable"));
    if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
  }
  return false;
}

struct MountEntry {
  QString majorMinor;
  QString fsType;
  QString source;
  bool readOnly = false;  // the mount or its file system is read-only
};

// The entry of the mount table (in the form of /proc/self/mountinfo) of the
// file system with device number `dev`.
std::optional<MountEntry> FindMount(dev_t dev, const QString& mountTable) {
  QFile file(mountTable);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  const QString wanted = QStringLiteral("%1:%2").arg(major(dev)).arg(minor(dev));
  std::optional<MountEntry> found;
  QTextStream in(&file);
  for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
    const QStringList fields = line.split(u' ');
    const int dash = fields.indexOf(QStringLiteral("-"));
    if (fields.size() < 3 || dash < 0 || dash + 2 >= fields.size()) continue;
    if (fields[2] != wanted) continue;
    const auto readOnly = [](const QString& options) { return options.split(u',').contains(u"ro"); };
    found = MountEntry{fields[2], fields[dash + 1], fields[dash + 2],
                       readOnly(fields.value(5)) || readOnly(fields.value(dash + 3))};
  }
  return found;
}

}  // namespace

std::uint8_t ClassifyDrive(const QString& fsType, std::optional<bool> removable) {
  if (kNetworkTypes.contains(fsType)) return kDriveNetwork;
  if (fsType == u"iso9660" || fsType == u"udf") return kDriveCdRom;
  if (fsType == u"tmpfs" || fsType == u"ramfs") return kDriveRamDisk;
  if (kPseudoTypes.contains(fsType) || fsType.isEmpty()) return kDriveUnknown;
  if (removable && *removable) return kDriveRemovable;
  return kDriveFixed;  // a local disk, also one without a block device of its own
}

std::uint8_t DriveTypeInMountTable(const QString& path, const QString& mountTable) {
  const QByteArray folder = QFile::encodeName(QDir(path).absolutePath());
  struct stat info {};
  if (::stat(folder.constData(), &info) != 0) return kDriveUnknown;
  const auto mount = FindMount(info.st_dev, mountTable);
  if (!mount) return kDriveUnknown;
  std::optional<bool> removable = RemovableDevice(mount->majorMinor);
  if (!removable && mount->source.startsWith(QStringLiteral("/dev/"))) {
    // A file system in user space on a disk (fuseblk) names its device as source.
    struct stat source {};
    if (::stat(QFile::encodeName(mount->source).constData(), &source) == 0 && S_ISBLK(source.st_mode)) {
      removable = RemovableDevice(QStringLiteral("%1:%2").arg(major(source.st_rdev)).arg(minor(source.st_rdev)));
    }
  }
  const std::uint8_t type = ClassifyDrive(mount->fsType, removable);
  // A network share the user may write to is where schools keep home
  // folders: it takes files as a fixed disk does (every failed write is
  // reported). A read-only share, or one without the right to write, does not.
  if (type == kDriveNetwork && !mount->readOnly && ::access(folder.constData(), W_OK) == 0) return kDriveFixed;
  return type;
}

std::uint8_t DriveTypeOf(const QString& path) { return DriveTypeInMountTable(path, QStringLiteral("/proc/self/mountinfo")); }

QString OnRamDiskWords() { return QStringLiteral("В RAM диск (tmpfs)"); }
