// The hidden picture window: frameless, the size of its picture, centred; a click on the
// picture closes it, and so does any move over it unless Shift and Ctrl are held, which
// shows the picture "ZELI" instead.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The keys held now; injectable so that tests choose them.
using LectureTouches = std::function<Qt::KeyboardModifiers()>;
Qt::KeyboardModifiers TouchesTenues();

// A built-in picture by name ("EMAIL", "ZELI", "ZELI2").
QPixmap ImageRessource(const QString& nom);

class PorteImage : public QWidget {
    Q_OBJECT
  public:
    explicit PorteImage(LectureTouches touches, QWidget* parent = nullptr);

    // Shows `image` in place of the current one, and the window fitted to it.
    void Affiche(const QPixmap& image);
    QLabel* AffImage;

  signals:
    void zeliAffiche(); // the Shift+Ctrl move showed "ZELI"

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void Ajuste();
    LectureTouches m_touches;
};
