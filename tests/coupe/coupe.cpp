/*
 * Counts points around the program's file writes and, once armed, stops at a chosen one. ArmeCoupe
 * or ArmeInstantane reset the count and set the target, every __wrap_ function passes through
 * Etape, and Desarme stops the counting. All state sits in file-scope globals shared by these
 * functions. At the target the process sends itself SIGKILL, or, when a snapshot callback is
 * armed, runs that callback once instead.
 */
#include "coupe/coupe.h"

#include <csignal>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

namespace {
int g_point = 0;
int g_cible = 0;
bool g_arme = false;
std::function<void()> g_instantane;
bool g_pris = false;

void Point() {
    if (!g_arme) return;
    // The count is raised before the comparison, so the first point is 1 and a target of 0 never
    // matches: without HORAVOX_COUPE, or with a value atoi reads as 0, nothing is ever killed.
    if (++g_point != g_cible) return;
    // SIGKILL cannot be caught, so when no snapshot is armed nothing after this line runs.
    if (!g_instantane) ::kill(::getpid(), SIGKILL);
    g_arme = false; // the copy's own calls are not points
    g_instantane();
    g_pris = true;
}

template <typename F> auto Etape(F&& appel) {
    Point();
    const auto r = appel();
    Point();
    return r;
}
} // namespace

void ArmeCoupe() {
    g_point = 0;
    g_cible = 0;
    if (const char* c = std::getenv("HORAVOX_COUPE")) g_cible = std::atoi(c);
    g_arme = true;
}

int PointsPasses() {
    return g_point;
}

void ArmeInstantane(int cible, std::function<void()> instantane) {
    g_point = 0;
    g_cible = cible;
    g_instantane = std::move(instantane);
    g_pris = false;
    g_arme = true;
}

bool InstantanePris() {
    return g_pris;
}

void Desarme() {
    g_arme = false;
    g_instantane = nullptr;
}

extern "C" {
ssize_t __real_write(int fd, const void* octets, size_t n);
ssize_t __real_pwrite(int fd, const void* octets, size_t n, off_t position);
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_close(int fd);
int __real_rename(const char* de, const char* vers);

ssize_t __wrap_write(int fd, const void* octets, size_t n) {
    if (n < 2) return Etape([&] { return __real_write(fd, octets, n); });
    // Half the bytes, a point, then the rest: a kill in the middle of a write.
    const ssize_t a = Etape([&] { return __real_write(fd, octets, n / 2); });
    // If the first half failed or wrote nothing, its result goes back unchanged and the rest is
    // never written.
    if (a <= 0) return a;
    const ssize_t b = __real_write(fd, static_cast<const char*>(octets) + a, n - size_t(a));
    Point();
    // For n = 5: 2 bytes, a point, 3 bytes, a point. If the second write fails, only the first
    // part's count is returned, as a short write.
    return b < 0 ? a : a + b;
}
ssize_t __wrap_pwrite(int fd, const void* octets, size_t n, off_t position) {
    return Etape([&] { return __real_pwrite(fd, octets, n, position); });
}
int __wrap_fsync(int fd) {
    return Etape([&] { return __real_fsync(fd); });
}
int __wrap_fdatasync(int fd) {
    return Etape([&] { return __real_fdatasync(fd); });
}
int __wrap_close(int fd) {
    return Etape([&] { return __real_close(fd); });
}
int __wrap_rename(const char* de, const char* vers) {
    return Etape([&] { return __real_rename(de, vers); });
}
}
