/*
 * Plays a time service on a loopback port for the clock tests. The constructor binds and listens
 * on a system-chosen port, opens a stop pipe and starts Boucle on its own thread. Boucle hands
 * each accepted connection to the behaviour and closes it afterwards. The destructor writes a byte
 * to the pipe so that every wait wakes, then joins the thread. LitRequete keeps the last request
 * under the mutex for Requete to read from the test's thread.
 */
#include "serveur_test.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The zeroed sin_port asks the system for a free port, which getsockname then writes back into
// `a`; it throws if any of the three calls fails.
int SocketLocale(sockaddr_in& a) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), l) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l) != 0)
        throw std::runtime_error("socket de test");
    return fd;
}

} // namespace

ServeurTest::ServeurTest(Conduite conduite) : m_conduite(std::move(conduite)) {
    sockaddr_in a;
    m_ecoute = SocketLocale(a);
    m_port = ntohs(a.sin_port);
    if (listen(m_ecoute, 8) != 0 || pipe2(m_arret, O_CLOEXEC) != 0)
        throw std::runtime_error("écoute de test");
    m_fil = std::thread([this] { Boucle(); });
}

// The stop byte must come before the join: Boucle waits in poll with no timeout, and Bloque loops
// on Attend, so the thread only ends once the pipe turns readable.
ServeurTest::~ServeurTest() {
    (void)!write(m_arret[1], "x", 1);
    m_fil.join();
    close(m_ecoute);
    close(m_arret[0]);
    close(m_arret[1]);
}

QString ServeurTest::Url() const {
    return QString("http://127.0.0.1:%1/").arg(m_port);
}

QByteArray ServeurTest::Requete() const {
    std::lock_guard l(m_mutex);
    return m_requete;
}

void ServeurTest::Boucle() {
    for (;;) {
        pollfd p[2] = {{m_ecoute, POLLIN, 0}, {m_arret[0], POLLIN, 0}};
        // The stop wins even when a client is waiting at the same moment.
        if (poll(p, 2, -1) < 0 || (p[1].revents & POLLIN)) return;
        const int fd = accept4(m_ecoute, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++m_connexions;
        // Clients are served one at a time on this thread, so a behaviour that stalls delays any
        // later connection.
        m_conduite(*this, fd);
        close(fd);
    }
}

bool ServeurTest::Attend(int fd, int ms) {
    pollfd p[2] = {{fd, POLLIN, 0}, {m_arret[0], POLLIN, 0}};
    // The result of poll is ignored: a timeout or a readable socket both let the caller try recv,
    // and only the stop pipe makes this return false.
    poll(p, 2, ms);
    return !(p[1].revents & POLLIN);
}

QByteArray ServeurTest::LitRequete(int fd) {
    QByteArray r;
    char tampon[4096];
    // Reading ends at the blank line, when the peer closes, on an error, or after 5 s with no
    // data, because the non-blocking recv then fails. A partial request is still stored.
    while (!r.contains("\r\n\r\n") && Attend(fd, 5000)) {
        const ssize_t n = recv(fd, tampon, sizeof tampon, MSG_DONTWAIT);
        if (n <= 0) break;
        r.append(tampon, n);
    }
    std::lock_guard l(m_mutex);
    m_requete = r;
    return r;
}

bool ServeurTest::Envoie(int fd, const QByteArray& octets) {
    qsizetype fait = 0;
    while (fait < octets.size()) {
        // MSG_NOSIGNAL makes a client that has hung up give an error here, instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = send(fd, octets.constData() + fait, octets.size() - fait, MSG_NOSIGNAL);
        if (n <= 0) return false;
        fait += n;
    }
    return true;
}

ServeurTest::Conduite ServeurTest::EnvoieEtFerme(QByteArray octets) {
    return [octets](ServeurTest&, int fd) { Envoie(fd, octets); };
}

ServeurTest::Conduite ServeurTest::HttpStatut(QByteArray statut, QByteArray corps) {
    return [statut, corps](ServeurTest& s, int fd) {
        s.LitRequete(fd);
        Envoie(fd, "HTTP/1.1 " + statut + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                       QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps);
    };
}

ServeurTest::Conduite ServeurTest::Http(QByteArray corps) {
    return HttpStatut("200 OK", std::move(corps));
}

ServeurTest::Conduite ServeurTest::Bloque() {
    return [](ServeurTest& s, int fd) {
        s.LitRequete(fd);
        char c[256];
        // Until the client goes away or the server stops.
        while (s.Attend(fd, 100)) {
            const ssize_t n = recv(fd, c, sizeof c, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN)) break;
        }
    };
}

ServeurTest::Conduite ServeurTest::EnvoieSansFin(QByteArray debut, qsizetype total) {
    return [debut, total](ServeurTest&, int fd) {
        QByteArray tout = debut;
        // The padding makes the whole send `total` bytes long; for example, a 10-byte start with a
        // total of 1000 adds 990 'x'.
        tout.append(total - debut.size(), 'x');
        Envoie(fd, tout); // stops when the client hangs up
    };
}

// The socket is bound but never listened on, then closed, so connections to this port are refused
// as long as nothing else takes it.
int ServeurTest::PortFerme() {
    sockaddr_in a;
    const int fd = SocketLocale(a);
    close(fd);
    return ntohs(a.sin_port);
}
