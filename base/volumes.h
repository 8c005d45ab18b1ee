// Bytes received and sent on a link: an interface's counters, a connection's volume, a
// history record's, a total of records. Where it may be unknown (counters never read, a
// record without volumes), it is held as std::optional<Volumes>.
#pragma once

#include <QtGlobal>

struct Volumes {
    quint64 Recus = 0;
    quint64 Envoyes = 0;

    quint64 Total() const { return Recus + Envoyes; }
    Volumes& operator+=(const Volumes& v) {
        Recus += v.Recus;
        Envoyes += v.Envoyes;
        return *this;
    }
    friend bool operator==(const Volumes&, const Volumes&) = default;
};
