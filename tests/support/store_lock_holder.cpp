// Holds the lock file named on its command line as a running copy of the application holds a
// store's lock, until its standard input closes. Prints "locked" once it holds it, "refused" when
// it cannot.

#include <QLockFile>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fputs("usage: store_lock_holder LOCK_FILE\n", stderr);
        return 2;
    }
    QLockFile lock(QString::fromLocal8Bit(argv[1]));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        std::puts("refused");
        return 1;
    }
    std::puts("locked");
    std::fflush(stdout);
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    return 0;
}
