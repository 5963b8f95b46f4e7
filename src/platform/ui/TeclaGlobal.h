#pragma once
// The system-wide hot key: a key that reaches the program while another program has the focus.
// Under X11 it is a passive grab of the key on the root window, in the four variants that
// NumLock and CapsLock make, delivered through a native event filter. Wayland allows no such
// grab: there the in-window shortcut is all there is. When another program holds the key the
// grab is left out silently.
#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QString>

struct xcb_connection_t;

namespace koru {

class TeclaGlobal : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TeclaGlobal(QObject* parent = nullptr);
    ~TeclaGlobal() override;  // the grab is released

    // True when the program runs on an X11 display, where a grab is possible.
    static bool disponivel();

    // Grabs the shortcut given in portable form ("Shift+Ctrl+F12": Shift, Ctrl, Alt and Meta
    // with a function key, a letter or a digit). Any earlier grab is released first. False
    // when there is no X11 display, the shortcut names no such key, or another client holds it.
    bool registra(const QString& atalho);
    void cancela();
    bool ativa() const { return !m_teclas.isEmpty(); }

    // The key codes that give a keysym, and the modifier mask of NumLock, on a connection.
    static QList<quint8> codigosDaTecla(xcb_connection_t* conexao, quint32 keysym);
    static quint16 mascaraNumLock(xcb_connection_t* conexao);

signals:
    // The key was pressed, whichever program had the focus.
    void disparou();

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    xcb_connection_t* m_conexao = nullptr;
    quint32 m_raiz = 0;
    quint16 m_modificadores = 0;
    QList<quint8> m_teclas;       // key codes grabbed
    QList<quint16> m_variantes;   // the modifier sets grabbed for each key code
};

} // namespace koru
