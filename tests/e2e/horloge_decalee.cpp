// Preloaded into the real program by an end-to-end test: the wall clock the program reads
// and sets is the machine's plus an offset of its own, so that the program can set "the"
// clock without touching the machine's. The monotonic clocks are left alone. Each setting
// is told on the standard error output.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

namespace {

std::atomic<long long> decalage_ns{0};

int vraie_heure(clockid_t c, struct timespec* t) {
    using Fonction = int (*)(clockid_t, timespec*);
    static const auto vraie = reinterpret_cast<Fonction>(dlsym(RTLD_NEXT, "clock_gettime"));
    return vraie(c, t);
}

void decale(struct timespec* t) {
    long long ns = static_cast<long long>(t->tv_sec) * 1000000000LL + t->tv_nsec + decalage_ns;
    t->tv_sec = ns / 1000000000LL;
    t->tv_nsec = ns % 1000000000LL;
}

} // namespace

extern "C" {

int clock_gettime(clockid_t c, struct timespec* t) noexcept {
    const int r = vraie_heure(c, t);
    if (r == 0 && (c == CLOCK_REALTIME || c == CLOCK_REALTIME_COARSE)) decale(t);
    return r;
}

int gettimeofday(struct timeval* tv, void*) noexcept {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    tv->tv_sec = t.tv_sec;
    tv->tv_usec = t.tv_nsec / 1000;
    return 0;
}

time_t time(time_t* sortie) noexcept {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    if (sortie) *sortie = t.tv_sec;
    return t.tv_sec;
}

int clock_settime(clockid_t c, const struct timespec* t) noexcept {
    if (c != CLOCK_REALTIME) {
        errno = EINVAL;
        return -1;
    }
    struct timespec vraie;
    vraie_heure(CLOCK_REALTIME, &vraie);
    decalage_ns = (static_cast<long long>(t->tv_sec) - vraie.tv_sec) * 1000000000LL + t->tv_nsec -
                  vraie.tv_nsec;
    std::fprintf(stderr, "horloge réglée de %+lld s\n", decalage_ns.load() / 1000000000LL);
    return 0;
}

} // extern "C"
