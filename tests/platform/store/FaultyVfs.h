/*
 * Registration copies the default VFS and swaps in its own name, file size and open function, so
 * other file-system calls run the default code. An opened file is a small shim with the real file
 * right behind it, and its method table forwards calls to that real file. Open picks between two
 * tables by file name; they differ in the read entry alone. The suffix is process-wide and looked
 * at when a file is opened, so call FailReadsOf first and then open the database with kName as its
 * VFS.
 */
#pragma once

// An SQLite VFS named "faulty" that passes everything to the default one, except that reads
// of files whose name ends in a chosen suffix fail with SQLITE_IOERR_READ: a disk that
// cannot read the save, without a broken disk.

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace storetest {

class FaultyVfs {
public:
    static constexpr const char* kName = "faulty";

    // Registers the VFS (once per process); reads of files named ...suffix fail from now on.
    static void FailReadsOf(const std::string& suffix) {
        // Set on each call, outside the one-time registration: a later call changes the rule for
        // files opened afterwards, while files already open keep their table.
        Suffix() = suffix;
        static bool registered = [] {
            sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
            // Static because SQLite keeps the pointer it is given at registration and does not
            // copy the struct.
            static sqlite3_vfs vfs = *real;
            vfs.zName = kName;
            vfs.pAppData = real;
            // SQLite allocates this many bytes per open file, so the size must cover the shim and
            // the real file behind it.
            vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
            vfs.xOpen = Open;
            vfs.pNext = nullptr;
            // The 0 leaves the default VFS as it is; connections reach this one by asking for its
            // name.
            return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
        }();
        (void)registered;
    }

private:
    struct File {
        // Must stay the first member: SQLite hands back a sqlite3_file pointer, which Real casts
        // to File.
        sqlite3_file base;
        sqlite3_file* real;
    };

    static std::string& Suffix() {
        static std::string suffix;
        return suffix;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
        File* shim = reinterpret_cast<File*>(file);
        // The real file starts straight after the shim, in the same allocation.
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        int rc = real->xOpen(real, name, shim->real, flags, outFlags);
        if (rc != SQLITE_OK) {
            // A null method table tells SQLite that there is nothing to close after a failed open.
            shim->base.pMethods = nullptr;
            return rc;
        }
        const std::string& suffix = Suffix();
        // SQLite passes a null name for temporary files. The length check keeps the comparison
        // from starting before the name: "/tmp/a/save.db" (14) against "/save.db" (8) compares
        // from offset 6.
        const bool failing =
            name != nullptr && std::strlen(name) >= suffix.size() &&
            std::strcmp(name + std::strlen(name) - suffix.size(), suffix.c_str()) == 0;
        shim->base.pMethods = failing ? &kFailing : &kPassing;
        return SQLITE_OK;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
    }
    // Fails without touching the buffer; locking, sizes and writes still work on such a file.
    static int FailRead(sqlite3_file*, void*, int, sqlite3_int64) { return SQLITE_IOERR_READ; }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) {
        return Real(f)->pMethods->xUnlock(Real(f), level);
    }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }
    // Version 2: no memory-mapped reads, so every read goes through xRead.
    static constexpr sqlite3_io_methods Methods(int (*read)(sqlite3_file*, void*, int,
                                                            sqlite3_int64)) {
        // The two null entries are the memory-mapping calls, which SQLite looks at from version 3
        // on.
        return {2,
                Close,
                read,
                Write,
                Truncate,
                Sync,
                FileSize,
                Lock,
                Unlock,
                CheckReservedLock,
                FileControl,
                SectorSize,
                DeviceCharacteristics,
                ShmMap,
                ShmLock,
                ShmBarrier,
                ShmUnmap,
                nullptr,
                nullptr};
    }
    static inline const sqlite3_io_methods kPassing = Methods(Read);
    static inline const sqlite3_io_methods kFailing = Methods(FailRead);
};

}  // namespace storetest
