#pragma once
// Counts the transactions SQLite opens on database files: every shared lock
// taken on a main database file (each statement outside a transaction takes
// one, and so does BEGIN). On a network folder each costs a round trip, so a
// start's count is what a slow share feels.
//
// Installed as the default file layer of SQLite for the life of the object:
// connections opened meanwhile go through it; the counting forwards every
// call to the file layer that was the default before.

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace kestrova::test {

class NumaratorTranzactii {
public:
    NumaratorTranzactii()
    {
        baza() = sqlite3_vfs_find(nullptr);
        m_vfs = *baza();
        m_vfs.zName = "kestrova_numarare";
        m_vfs.szOsFile = static_cast<int>(sizeof(Fisier)) + baza()->szOsFile;
        m_vfs.pAppData = nullptr;
        m_vfs.pNext = nullptr;
        m_vfs.xOpen = &deschide;
        sqlite3_vfs_register(&m_vfs, 1);
        numar() = 0;
    }
    ~NumaratorTranzactii()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(baza(), 1);
    }
    NumaratorTranzactii(const NumaratorTranzactii&) = delete;
    NumaratorTranzactii& operator=(const NumaratorTranzactii&) = delete;

    // Transactions opened since the counter was installed or last reset.
    long long tranzactii() const { return numar(); }
    void reseteaza() { numar() = 0; }

private:
    struct Fisier {
        sqlite3_file parte;
        sqlite3_file* real; // the base layer's file, right after this struct
        bool principal;
    };

    static sqlite3_vfs*& baza()
    {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static std::atomic<long long>& numar()
    {
        static std::atomic<long long> n{0};
        return n;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Fisier*>(f)->real; }

    static int deschide(sqlite3_vfs*, sqlite3_filename nume, sqlite3_file* f, int flags, int* iesire)
    {
        auto* fis = reinterpret_cast<Fisier*>(f);
        std::memset(fis, 0, sizeof(Fisier));
        fis->real = reinterpret_cast<sqlite3_file*>(fis + 1);
        fis->principal = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        const int rc = baza()->xOpen(baza(), nume, fis->real, flags, iesire);
        if (rc != SQLITE_OK || !fis->real->pMethods) {
            fis->parte.pMethods = nullptr;
            return rc;
        }
        static sqlite3_io_methods metode = [] {
            sqlite3_io_methods m{};
            m.iVersion = 3;
            m.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
            m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); };
            m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
                return real(f)->pMethods->xWrite(real(f), p, n, o);
            };
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
            m.xSync = [](sqlite3_file* f, int fl) { return real(f)->pMethods->xSync(real(f), fl); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
            m.xLock = [](sqlite3_file* f, int nivel) {
                if (nivel == SQLITE_LOCK_SHARED && reinterpret_cast<Fisier*>(f)->principal)
                    ++numar();
                return real(f)->pMethods->xLock(real(f), nivel);
            };
            m.xUnlock = [](sqlite3_file* f, int nivel) { return real(f)->pMethods->xUnlock(real(f), nivel); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
            m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
            m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
            m.xShmMap = [](sqlite3_file* f, int i, int n, int e, void volatile** p) {
                return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
            };
            m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
            m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
            return m;
        }();
        fis->parte.pMethods = &metode;
        return rc;
    }

    sqlite3_vfs m_vfs{};
};

} // namespace kestrova::test
