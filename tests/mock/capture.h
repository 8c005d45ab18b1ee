// Screenshots of the windows under test, saved as PNG in the build's screenshots folder
// for a reviewer to look at.
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

inline void Capture(QWidget& w, const QString& nom) {
    QDir().mkpath(HV_CAPTURES);
    w.grab().save(QString(HV_CAPTURES) + "/" + nom + ".png");
}
