/*
 * Shows a built-in picture in a frameless tool window that is sized to the picture and centred,
 * and lets the label's mouse events drive it. Affiche sets the picture, then shows, raises and
 * activates the window, and each activation fits it again. A button release on the label closes
 * the window. A move either swaps in "ZELI" and emits zeliAffiche, when Shift and Ctrl are held
 * without Alt, or closes it.
 */
#include "ui/porte_image.h"

#include "settings/editeurs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

Qt::KeyboardModifiers TouchesTenues() {
    return QGuiApplication::queryKeyboardModifiers();
}

QPixmap ImageRessource(const QString& nom) {
    QImageReader lecteur(":/images/" + nom);
    // The names have no extension, so the format is read from the bytes.
    lecteur.setDecideFormatFromContent(true);
    return QPixmap::fromImage(lecteur.read());
}

PorteImage::PorteImage(LectureTouches touches, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_touches(std::move(touches)) {
    setObjectName("PorteImage");
    // Every close destroys the window; holders keep it in a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    AffImage = new QLabel(this);
    AffImage->setObjectName("AffImage");
    AffImage->move(0, 0);
    // Moves arrive with no button held.
    AffImage->setMouseTracking(true);
    AffImage->installEventFilter(this);
    resize(160, 112); // 2400 × 1680 twips until a picture comes
}

void PorteImage::Affiche(const QPixmap& image) {
    AffImage->setPixmap(image);
    Ajuste();
    show();
    raise();
    activateWindow();
}

void PorteImage::Ajuste() {
    AffImage->adjustSize();
    if (size() != AffImage->size()) resize(AffImage->size());
    CentreFenetre(*this);
}

bool PorteImage::event(QEvent* e) {
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate) Ajuste();
    return r;
}

bool PorteImage::eventFilter(QObject* objet, QEvent* e) {
    if (objet == AffImage) {
        if (e->type() == QEvent::MouseButtonRelease) {
            close();
            return true;
        }
        if (e->type() == QEvent::MouseMove) {
            const Qt::KeyboardModifiers k = m_touches();
            if ((k & Qt::ShiftModifier) && (k & Qt::ControlModifier) && !(k & Qt::AltModifier)) {
                Affiche(ImageRessource("ZELI"));
                emit zeliAffiche();
            } else {
                close();
            }
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
