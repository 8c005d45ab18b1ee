// The module horavox_son: libsndfile decodes, libpulse plays on the default device.
//
// Every PulseAudio object lives in a pa_threaded_mainloop the player owns, and is used only
// on the loop's thread. The interface thread decodes, appends the samples to a hand-over
// queue under a mutex of its own and wakes the loop through an eventfd; it calls nothing of
// libpulse and never waits for the server. The loop's thread connects when it has sounds
// and no server: when none answers, they are given up there, each still ending.
// Sounds of one sample format are written back to back into one stream; a sound of another
// format waits until the stream has been heard, then gets a stream of its own. Each sound
// ends when the server's playing position, corrected by the device's latency, has passed
// its last byte: the loop asks the server for its timing when a sound has been written
// whole, and then once more when it should have been heard. An idle stream is closed after
// a short linger, and the loop then sleeps with nothing armed.
#include "voice/decodage.h"
#include "voice/lecteur_son.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace {

// Why the sound server was given up when it did not answer in time.
QString DelaiDepasse() {
    return QCoreApplication::translate("LecteurPulse", "délai dépassé");
}

// What the server holds ahead: enough that the loop's thread, late by a busy machine, does
// not let the stream run dry between two words; playing still starts with the first frame.
constexpr pa_usec_t kTamponUs = 250 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kAttardeUs = 1500 * PA_USEC_PER_MSEC; // an idle stream is kept this long
constexpr pa_usec_t kPatienceUs = 5 * PA_USEC_PER_SEC;    // a server silent this long is left
constexpr pa_usec_t kRelanceMinUs = 2 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kPousseeUs = 20 * PA_USEC_PER_MSEC; // silence after a stuck last fragment

struct Son {
    QByteArray octets;
    pa_sample_spec format;
    size_t ecrits = 0;      // bytes written into the stream
    int64_t fin = -1;       // the stream's write index after its last byte, once written whole
    pa_usec_t entenduA = 0; // taken whole by the server: heard by this time
};

bool MemeFormat(const pa_sample_spec& a, const pa_sample_spec& b) {
    return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}

class LecteurPulse final : public LecteurSon {
  public:
    explicit LecteurPulse(std::function<void()> fin);
    ~LecteurPulse() override;

    int EnCours() const override { return m_enCours; }
    bool JoueMemoire(const QByteArray& wav) override { return Confie(DecodeMemoire(wav)); }
    bool JoueFichier(const QString& chemin) override { return Confie(DecodeFichier(chemin)); }
    void OublieSuivants() override;

  private:
    // The interface thread.
    bool Confie(std::optional<Pcm> pcm);
    void Sonne();

    // Either thread.
    void Annonce(size_t n);

    // The loop's thread.
    void Reveille() { m_api->defer_enable(m_reveil, 1); }
    static void SurSonnette(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* u);
    void Recoit();
    void OublieTenus();
    bool Connecte();
    void Abandonne(const QString& raison);
    void LacheFlux();
    void LacheContexte();

    static void SurReveil(pa_mainloop_api*, pa_defer_event*, void* u);
    static void SurMinuterie(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* u);
    static void SurEtat(pa_context*, void* u) { static_cast<LecteurPulse*>(u)->Reveille(); }
    static void SurEtatFlux(pa_stream*, void* u) { static_cast<LecteurPulse*>(u)->Reveille(); }
    static void SurDemande(pa_stream*, size_t, void* u) {
        auto* l = static_cast<LecteurPulse*>(u);
        l->m_demandeA = pa_rtclock_now();
        l->Reveille();
    }
    static void SurTemps(pa_stream*, int succes, void* u);
    void Avance();
    void Etape(pa_usec_t maintenant);
    bool EtapeFlux(pa_usec_t maintenant);
    void OuvreFlux(const pa_sample_spec& format, pa_usec_t maintenant);
    void Ecrit(size_t n);
    void Constate(pa_usec_t maintenant);
    void Pousse(const pa_timing_info& t, pa_usec_t maintenant);
    void AuPlusTard(pa_usec_t t) { m_prochaine = std::min(m_prochaine, t); }
    void Publie();
    void Rend(size_t n) {
        Publie(); // before the ends, so that the interface thread never counts them held
        Annonce(n);
    }
    void Demonte();

    std::function<void()> m_fin;
    QObject m_recepteur; // the interface thread's end of the sounds' ends
    int m_enCours = 0;   // the interface thread's count: sounds whose end it has not heard

    pa_threaded_mainloop* m_boucle = nullptr;
    pa_mainloop_api* m_api = nullptr;
    int m_sonnette = -1; // an eventfd: the interface thread wakes the loop with it

    // The hand-over, under m_garde.
    std::mutex m_garde;
    std::condition_variable m_demonteCv;
    std::deque<Son> m_arrivees; // handed over, not yet taken by the loop
    size_t m_tenus = 0;         // sounds the loop holds, as it last said
    bool m_oubli = false;       // the loop gives up those it holds that have not begun
    bool m_arret = false;
    bool m_demonte = false;

    // Everything below is the loop's thread's own.
    pa_io_event* m_entree = nullptr;
    pa_defer_event* m_reveil = nullptr;
    pa_context* m_contexte = nullptr;
    pa_time_event* m_minuterie = nullptr; // the next deadline; none while nothing waits
    pa_stream* m_flux = nullptr;
    pa_sample_spec m_formatFlux{};
    int64_t m_ecritsFlux = 0;
    pa_operation* m_opTemps = nullptr; // a timing request not yet answered
    pa_usec_t m_patience = 0;          // the server must answer by then
    pa_usec_t m_verifieA = 0;          // when to ask for the timing again
    pa_usec_t m_attarde = 0;           // the idle stream closes then
    pa_usec_t m_demandeA = 0;          // the server last asked for more
    pa_usec_t m_pousseA = 0;           // silence written after a stuck fragment plays until then
    pa_usec_t m_prochaine = PA_USEC_INVALID;
    std::deque<Son> m_sons; // handed over and not yet heard, in order
    bool m_absenceDite = false;
    bool m_arretVu = false;
};

// The loop's events are made before its thread starts, so that only that thread uses them.
LecteurPulse::LecteurPulse(std::function<void()> fin) : m_fin(std::move(fin)) {
    m_sonnette = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_boucle = m_sonnette < 0 ? nullptr : pa_threaded_mainloop_new();
    if (!m_boucle) return;
    pa_threaded_mainloop_set_name(m_boucle, "horavox-son");
    m_api = pa_threaded_mainloop_get_api(m_boucle);
    m_reveil = m_api->defer_new(m_api, SurReveil, this);
    m_api->defer_enable(m_reveil, 0);
    m_entree = m_api->io_new(m_api, m_sonnette, PA_IO_EVENT_INPUT, SurSonnette, this);
    if (pa_threaded_mainloop_start(m_boucle) < 0) {
        m_api->io_free(m_entree);
        m_api->defer_free(m_reveil);
        pa_threaded_mainloop_free(std::exchange(m_boucle, nullptr));
    }
}

// The loop's thread tears every object down, then the loop is stopped and its thread
// joined: no callback can run once the destructor returns, and the posted ends die with
// m_recepteur. The wait is for the loop's thread only, which never waits for the server.
LecteurPulse::~LecteurPulse() {
    if (m_boucle) {
        std::unique_lock g(m_garde);
        m_arret = true;
        Sonne();
        m_demonteCv.wait(g, [this] { return m_demonte; });
        g.unlock();
        pa_threaded_mainloop_stop(m_boucle);
        pa_threaded_mainloop_free(m_boucle);
    }
    if (m_sonnette >= 0) close(m_sonnette);
}

bool LecteurPulse::Confie(std::optional<Pcm> pcm) {
    if (!pcm || !m_boucle) return false;
    pa_sample_spec format{PA_SAMPLE_S16NE, uint32_t(pcm->frequence), uint8_t(pcm->canaux)};
    {
        std::lock_guard g(m_garde);
        m_arrivees.push_back({std::move(pcm->echantillons), format});
    }
    ++m_enCours;
    Sonne();
    return true;
}

void LecteurPulse::Sonne() {
    const uint64_t un = 1;
    // Only a counter already at its maximum refuses, and it has woken the loop.
    [[maybe_unused]] const ssize_t n = write(m_sonnette, &un, sizeof un);
}

// Of the sounds handed over and not begun, the first of all keeps its place: the ones the
// loop holds are given up on its thread, those still in the hand-over here.
void LecteurPulse::OublieSuivants() {
    if (!m_boucle) return;
    size_t n = 0;
    {
        std::lock_guard g(m_garde);
        const size_t garde = m_tenus == 0 && !m_arrivees.empty() ? 1 : 0;
        n = m_arrivees.size() - garde;
        m_arrivees.resize(garde);
        m_oubli = m_tenus > 0;
    }
    Annonce(n);
    Sonne();
}

void LecteurPulse::SurSonnette(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t,
                               void* u) {
    uint64_t n = 0;
    [[maybe_unused]] const ssize_t lu = read(fd, &n, sizeof n);
    auto* l = static_cast<LecteurPulse*>(u);
    // A server lost while idle takes nothing new with it: the new sounds connect again.
    if (l->m_contexte && !PA_CONTEXT_IS_GOOD(pa_context_get_state(l->m_contexte)))
        l->Abandonne(pa_strerror(pa_context_errno(l->m_contexte)));
    l->Recoit();
    l->Avance();
}

// Takes what the interface thread has handed over or asked for.
void LecteurPulse::Recoit() {
    std::lock_guard g(m_garde);
    if (std::exchange(m_oubli, false)) OublieTenus();
    for (Son& s : m_arrivees)
        m_sons.push_back(std::move(s));
    m_arrivees.clear();
    m_tenus = m_sons.size();
    m_arretVu = m_arret;
}

void LecteurPulse::OublieTenus() {
    const auto debut = m_sons.empty() ? m_sons.end() : m_sons.begin() + 1;
    const auto reste = std::remove_if(debut, m_sons.end(), [](const Son& s) { return !s.ecrits; });
    const size_t n = size_t(m_sons.end() - reste);
    m_sons.erase(reste, m_sons.end());
    Annonce(n);
}

// No server is ever spawned from here: it would be a child of the module's thread.
bool LecteurPulse::Connecte() {
    pa_proplist* p = pa_proplist_new();
    pa_proplist_sets(p, PA_PROP_APPLICATION_NAME, "Horavox");
    pa_proplist_sets(p, PA_PROP_APPLICATION_ID, "horavox");
    pa_proplist_sets(p, PA_PROP_APPLICATION_ICON_NAME, "horavox");
    m_contexte = pa_context_new_with_proplist(m_api, "Horavox", p);
    pa_proplist_free(p);
    if (!m_contexte) return false;
    pa_context_set_state_callback(m_contexte, SurEtat, this);
    if (pa_context_connect(m_contexte, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        Abandonne(pa_strerror(pa_context_errno(m_contexte)));
        return false;
    }
    m_minuterie = pa_context_rttime_new(m_contexte, PA_USEC_INVALID, SurMinuterie, this);
    m_patience = pa_rtclock_now() + kPatienceUs;
    return true;
}

// Each end reaches the interface thread as an event of its own, outside any call of the
// player, so that `fin` may hand the next sound over at once.
void LecteurPulse::Annonce(size_t n) {
    for (size_t i = 0; i < n; ++i)
        QMetaObject::invokeMethod(
            &m_recepteur,
            [this] {
                --m_enCours;
                m_fin();
            },
            Qt::QueuedConnection);
}

void LecteurPulse::Abandonne(const QString& raison) {
    if (!m_absenceDite)
        std::fputs(qPrintable(QCoreApplication::translate(
                                  "LecteurPulse", "Horavox : le serveur de son ne répond pas "
                                                  "(%1) ; les sons en cours sont abandonnés.\n")
                                  .arg(raison)),
                   stderr);
    m_absenceDite = true;
    Rend(std::exchange(m_sons, {}).size());
    LacheContexte();
}

void LecteurPulse::LacheFlux() {
    if (m_opTemps) {
        pa_operation_cancel(m_opTemps);
        pa_operation_unref(std::exchange(m_opTemps, nullptr));
    }
    if (!m_flux) return;
    pa_stream_set_state_callback(m_flux, nullptr, nullptr);
    pa_stream_set_write_callback(m_flux, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(m_flux))) pa_stream_disconnect(m_flux);
    pa_stream_unref(std::exchange(m_flux, nullptr));
    m_attarde = 0;
}

void LecteurPulse::LacheContexte() {
    LacheFlux();
    if (m_minuterie) m_api->time_free(std::exchange(m_minuterie, nullptr));
    if (!m_contexte) return;
    pa_context_set_state_callback(m_contexte, nullptr, nullptr);
    if (PA_CONTEXT_IS_GOOD(pa_context_get_state(m_contexte))) pa_context_disconnect(m_contexte);
    pa_context_unref(std::exchange(m_contexte, nullptr));
}

void LecteurPulse::SurReveil(pa_mainloop_api* api, pa_defer_event* e, void* u) {
    api->defer_enable(e, 0);
    static_cast<LecteurPulse*>(u)->Avance();
}

void LecteurPulse::SurMinuterie(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* u) {
    static_cast<LecteurPulse*>(u)->Avance();
}

void LecteurPulse::SurTemps(pa_stream*, int succes, void* u) {
    auto* l = static_cast<LecteurPulse*>(u);
    pa_operation_unref(std::exchange(l->m_opTemps, nullptr));
    if (succes) l->Constate(pa_rtclock_now());
    l->Reveille();
}

// Everything the loop does goes through here; the one timer is armed at the earliest
// deadline left, or not at all.
void LecteurPulse::Avance() {
    if (m_arretVu) return Demonte();
    m_prochaine = PA_USEC_INVALID;
    if (!m_contexte && !m_sons.empty() && !Connecte()) return Publie();
    Etape(pa_rtclock_now());
    if (m_minuterie) pa_context_rttime_restart(m_contexte, m_minuterie, m_prochaine);
    Publie();
}

// Tells the interface thread how many sounds the loop still holds.
void LecteurPulse::Publie() {
    std::lock_guard g(m_garde);
    m_tenus = m_sons.size();
}

void LecteurPulse::Etape(pa_usec_t maintenant) {
    if (!m_contexte) return;
    const pa_context_state_t etat = pa_context_get_state(m_contexte);
    if (!PA_CONTEXT_IS_GOOD(etat)) return Abandonne(pa_strerror(pa_context_errno(m_contexte)));
    if (etat != PA_CONTEXT_READY) {
        if (maintenant >= m_patience) return Abandonne(DelaiDepasse());
        return AuPlusTard(m_patience);
    }
    m_absenceDite = false;
    if (!EtapeFlux(maintenant)) return;
    if (m_sons.empty()) {
        if (!m_attarde) m_attarde = maintenant + kAttardeUs;
        if (maintenant >= m_attarde) return LacheFlux();
        return AuPlusTard(m_attarde);
    }
    m_attarde = 0;
    Ecrit(pa_stream_writable_size(m_flux));
    if (m_opTemps) {
        if (maintenant >= m_patience) return Abandonne(DelaiDepasse());
        return AuPlusTard(m_patience);
    }
    if (m_sons.front().fin < 0) {
        // Its last bytes are written when the server asks for more, as it plays.
        if (maintenant >= m_demandeA + kPatienceUs) return Abandonne(DelaiDepasse());
        return AuPlusTard(m_demandeA + kPatienceUs);
    }
    if (maintenant < m_verifieA) return AuPlusTard(m_verifieA);
    m_opTemps = pa_stream_update_timing_info(m_flux, SurTemps, this);
    m_patience = maintenant + kPatienceUs;
    AuPlusTard(m_patience);
}

// A stream ready for the first sound, else false.
bool LecteurPulse::EtapeFlux(pa_usec_t maintenant) {
    if (m_flux) {
        const pa_stream_state_t etat = pa_stream_get_state(m_flux);
        if (!PA_STREAM_IS_GOOD(etat)) {
            // Lost with what it held (the sink went): the sounds written into it are given up.
            size_t n = 0;
            while (!m_sons.empty() && m_sons.front().ecrits) {
                m_sons.pop_front();
                ++n;
            }
            Rend(n);
            LacheFlux();
        } else if (etat != PA_STREAM_READY) {
            if (maintenant >= m_patience)
                Abandonne(DelaiDepasse());
            else
                AuPlusTard(m_patience);
            return false;
        } else if (!m_sons.empty() && !MemeFormat(m_sons.front().format, m_formatFlux)) {
            LacheFlux(); // everything it held has been heard
        }
    }
    if (m_flux) return true;
    if (!m_sons.empty()) OuvreFlux(m_sons.front().format, maintenant);
    return false;
}

void LecteurPulse::OuvreFlux(const pa_sample_spec& format, pa_usec_t maintenant) {
    m_flux = pa_stream_new(m_contexte, "Horavox", &format, nullptr);
    if (!m_flux) return Abandonne(pa_strerror(pa_context_errno(m_contexte)));
    m_formatFlux = format;
    m_ecritsFlux = 0;
    m_verifieA = 0;
    m_pousseA = 0;
    pa_stream_set_state_callback(m_flux, SurEtatFlux, this);
    pa_stream_set_write_callback(m_flux, SurDemande, this);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(kTamponUs, &format));
    // Playing starts with the first frame, and starts again after an underrun: a short
    // sound never waits for a full buffer (pa_stream_trigger would race the data).
    attr.prebuf = uint32_t(pa_frame_size(&format));
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    if (pa_stream_connect_playback(m_flux, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0)
        return Abandonne(pa_strerror(pa_context_errno(m_contexte)));
    m_patience = maintenant + kPatienceUs;
    m_demandeA = maintenant;
    AuPlusTard(m_patience);
}

// Writes up to `n` bytes of the sounds in the stream's format, in order.
void LecteurPulse::Ecrit(size_t n) {
    const size_t trame = pa_frame_size(&m_formatFlux);
    for (Son& s : m_sons) {
        if (!MemeFormat(s.format, m_formatFlux)) break;
        if (s.fin >= 0) continue;
        size_t k = std::min(n, size_t(s.octets.size()) - s.ecrits);
        k -= k % trame;
        if (k == 0) break;
        if (pa_stream_write(m_flux, s.octets.constData() + s.ecrits, k, nullptr, 0,
                            PA_SEEK_RELATIVE) < 0)
            break;
        s.ecrits += k;
        m_ecritsFlux += int64_t(k);
        n -= k;
        if (s.ecrits < size_t(s.octets.size())) break;
        s.fin = m_ecritsFlux;
    }
}

// The server's answer: the sounds whose last byte has been heard end. The position counts
// out the device's latency; once the server has taken a sound whole, that latency runs out
// by the time it gives.
void LecteurPulse::Constate(pa_usec_t maintenant) {
    if (!m_flux) return;
    pa_usec_t temps = 0;
    const pa_timing_info* t = pa_stream_get_timing_info(m_flux);
    if (!t || pa_stream_get_time(m_flux, &temps) < 0) {
        m_verifieA = maintenant + kRelanceMinUs;
        return;
    }
    const int64_t entendu = int64_t(pa_usec_to_bytes(temps, &m_formatFlux));
    size_t n = 0;
    while (!m_sons.empty() && m_sons.front().fin >= 0) {
        Son& s = m_sons.front();
        if (entendu < s.fin) {
            const pa_usec_t reste = pa_bytes_to_usec(uint64_t(s.fin - entendu), &m_formatFlux);
            if (t->read_index < s.fin) {
                m_verifieA = maintenant + std::max(reste, kRelanceMinUs);
                break;
            }
            if (!s.entenduA) s.entenduA = maintenant + reste;
            if (maintenant < s.entenduA) {
                m_verifieA = s.entenduA;
                break;
            }
        }
        m_sons.pop_front();
        ++n;
    }
    Rend(n);
    Pousse(*t, maintenant);
}

// A server that plays whole periods only (PipeWire's) keeps a last fragment shorter than a
// period until more comes. Once it has stopped short of what was written and nothing of
// ours is left to write, silence pushes that fragment out: the server plays silence then
// anyway. Pushed again, a period later, while the server's period is longer.
void LecteurPulse::Pousse(const pa_timing_info& t, pa_usec_t maintenant) {
    if (t.playing || t.read_index >= m_ecritsFlux || maintenant < m_pousseA) return;
    if (m_sons.empty() || !MemeFormat(m_sons.front().format, m_formatFlux)) return;
    for (const Son& s : m_sons) {
        if (!MemeFormat(s.format, m_formatFlux)) break;
        if (s.fin < 0) return; // the server asks for it
    }
    const pa_buffer_attr* a = pa_stream_get_buffer_attr(m_flux);
    const size_t trame = pa_frame_size(&m_formatFlux);
    const size_t n =
        std::max<size_t>(a ? a->minreq : 0, pa_usec_to_bytes(kPousseeUs, &m_formatFlux));
    const QByteArray silence(qsizetype(n - n % trame), '\0');
    if (pa_stream_write(m_flux, silence.constData(), size_t(silence.size()), nullptr, 0,
                        PA_SEEK_RELATIVE) < 0)
        return;
    m_ecritsFlux += silence.size();
    m_pousseA = maintenant + pa_bytes_to_usec(uint64_t(silence.size()), &m_formatFlux);
    m_verifieA = std::max(m_verifieA, m_pousseA);
}

void LecteurPulse::Demonte() {
    if (!m_reveil) return;
    m_sons.clear();
    LacheContexte();
    m_api->defer_free(std::exchange(m_reveil, nullptr));
    m_api->io_free(std::exchange(m_entree, nullptr));
    std::lock_guard g(m_garde);
    m_arrivees.clear();
    m_demonte = true;
    m_demonteCv.notify_one();
}

} // namespace

extern "C" Q_DECL_EXPORT int hv_version_interface() {
    return kVersionLecteurSon;
}

extern "C" Q_DECL_EXPORT LecteurSon* hv_cree_lecteur_son(std::function<void()> fin) {
    return new LecteurPulse(std::move(fin));
}
