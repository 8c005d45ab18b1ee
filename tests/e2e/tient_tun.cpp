// Holds a tun interface up for as long as it runs: a real link rising and falling.
// Usage: tient_tun NAME SECONDS
// Prints "NAME up T" and "NAME down T", T the instant in seconds since the epoch, so that a
// script on a busy machine dates the link by the link, not by when it was woken.
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tient_tun NOM SECONDES\n");
        return 2;
    }
    const int fd = open("/dev/net/tun", O_RDWR);
    if (fd < 0) {
        std::perror("/dev/net/tun");
        return 1;
    }
    struct ifreq req {};
    req.ifr_flags = IFF_TUN | IFF_NO_PI;
    std::strncpy(req.ifr_name, argv[1], IFNAMSIZ - 1);
    if (ioctl(fd, TUNSETIFF, &req) < 0) {
        std::perror("TUNSETIFF");
        return 1;
    }
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0 || ioctl(s, SIOCGIFFLAGS, &req) < 0) {
        std::perror("SIOCGIFFLAGS");
        return 1;
    }
    req.ifr_flags |= IFF_UP;
    if (ioctl(s, SIOCSIFFLAGS, &req) < 0) {
        std::perror("SIOCSIFFLAGS");
        return 1;
    }
    std::printf("%s up %lld\n", argv[1], static_cast<long long>(std::time(nullptr)));
    std::fflush(stdout);
    sleep(static_cast<unsigned>(std::atoi(argv[2])));
    close(fd); // takes the link down and removes it
    std::printf("%s down %lld\n", argv[1], static_cast<long long>(std::time(nullptr)));
    return 0;
}
