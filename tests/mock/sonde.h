// The link probe, answering what the test sets. `AvecNouvelles()` gives it the kernel's
// news of the links as the real one has them: a descriptor, readable after `Annonce()`
// until the next probe. `compteurs` is what it reads of the link's counters.
#pragma once

#include "core/sonde.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

class SondeFausse : public LinkProbe {
  public:
    ResultatSonde r;
    int appels = 0;
    std::optional<CompteursLien> compteurs;
    int lectures = 0; // readings of the counters
    SondeFausse() = default;
    SondeFausse(const SondeFausse&) = delete;
    SondeFausse& operator=(const SondeFausse&) = delete;
    ~SondeFausse() override {
        if (m_fd >= 0) ::close(m_fd);
    }
    ResultatSonde ModemConnecte() override {
        ++appels;
        std::uint64_t n = 0;
        if (m_fd >= 0 && ::read(m_fd, &n, sizeof n) < 0) n = 0; // the news, read
        return r;
    }
    int Nouvelles() override { return m_fd; }
    std::optional<CompteursLien> Compteurs() override {
        ++lectures;
        return compteurs;
    }
    void AvecNouvelles() {
        if (m_fd < 0) m_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    // The news given up, as the real probe does when its socket fails.
    void PerdNouvelles() {
        ::close(m_fd);
        m_fd = -1;
    }
    // The link changed: news for the program.
    void Annonce(bool connecte) {
        r.connecte = connecte;
        const std::uint64_t un = 1;
        if (::write(m_fd, &un, sizeof un) < 0) return;
    }

  private:
    int m_fd = -1;
};
