/*
 * Turns a shortcut text into X11 key grabs on the root window and emits a signal when the grabbed
 * key arrives. registra() maps the key to a keysym and the keysym to key codes, then asks for each
 * code under four modifier sets. What it asked for stays in the members: cancela() undoes it from
 * them and nativeEventFilter() recognises events by them. An empty m_teclas means that no grab is
 * active. The filter is installed from construction to destruction, so the application object must
 * exist first.
 */
#include "platform/ui/TeclaGlobal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace koru {

namespace {

constexpr quint32 kNumLock = 0xff7f;  // keysym Num_Lock

// The X keysym of a Qt key: function keys, letters and digits.
quint32 keysym(int key)
{
    // The function keysyms follow one another from F1 on, as Qt's keys do: F12 gives 0xffbe + 11 =
    // 0xffc9.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + quint32(key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return quint32('a' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return quint32(key);
    // Zero means a key outside these ranges; registra() then fails.
    return 0;
}

// Every key code whose mapping holds one of the keysyms.
QList<quint8> codigos(xcb_connection_t* c, const QList<quint32>& syms)
{
    QList<quint8> out;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int primeiro = setup->min_keycode, ultimo = setup->max_keycode;
    // Both ends of the range count, hence the + 1: codes 8 to 255 are 248 codes.
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, xcb_keycode_t(primeiro), quint8(ultimo - primeiro + 1)), nullptr);
    if (!r)
        return out;
    const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(r);
    const int porCodigo = r->keysyms_per_keycode;
    // The reply is a flat table with porCodigo keysyms for each code: with 7 a code and primeiro
    // at 8, code 10 starts at index 14.
    for (int k = primeiro; k <= ultimo; ++k)
        for (int j = 0; j < porCodigo; ++j)
            if (syms.contains(s[(k - primeiro) * porCodigo + j]) && !out.contains(quint8(k)))
                out.append(quint8(k));
    std::free(r);
    return out;
}

// The lock modifiers are left out, so that the event filter matches whether NumLock and CapsLock
// are on or off.
constexpr quint16 kModificadoresAtalho = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

} // namespace

QList<quint8> TeclaGlobal::codigosDaTecla(xcb_connection_t* c, quint32 sym) { return codigos(c, {sym}); }

// Mod2 on most keyboards.
quint16 TeclaGlobal::mascaraNumLock(xcb_connection_t* c)
{
    const QList<quint8> num = codigos(c, {kNumLock});
    xcb_get_modifier_mapping_reply_t* r = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    quint16 mascara = 0;
    if (r) {
        const xcb_keycode_t* k = xcb_get_modifier_mapping_keycodes(r);
        const int porModificador = r->keycodes_per_modifier;
        // The rows stand in the order of the mask bits, so a NumLock key in row 4 gives 1 << 4,
        // which is Mod2. A zero key code is an unused slot.
        for (int m = 0; m < 8 && !mascara; ++m)
            for (int j = 0; j < porModificador; ++j)
                if (k[m * porModificador + j] && num.contains(k[m * porModificador + j]))
                    mascara = quint16(1u << m);
        std::free(r);
    }
    return mascara ? mascara : quint16(XCB_MOD_MASK_2);
}

TeclaGlobal::TeclaGlobal(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TeclaGlobal::~TeclaGlobal()
{
    cancela();
    // The application object may be gone before this one, and then there is no filter to remove.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TeclaGlobal::disponivel()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app && QGuiApplication::platformName() == QLatin1String("xcb")
        && app->nativeInterface<QNativeInterface::QX11Application>();
}

bool TeclaGlobal::registra(const QString& atalho)
{
    // Released before any check, so a call that fails leaves no earlier shortcut active either.
    cancela();
    if (!disponivel())
        return false;
    const QKeySequence seq = QKeySequence::fromString(atalho, QKeySequence::PortableText);
    if (seq.count() != 1)
        return false;
    const QKeyCombination comb = seq[0];
    const quint32 sym = keysym(int(comb.key()));
    if (!sym)
        return false;
    quint16 mods = 0;
    const Qt::KeyboardModifiers m = comb.keyboardModifiers();
    if (m & Qt::ShiftModifier)
        mods |= XCB_MOD_MASK_SHIFT;
    if (m & Qt::ControlModifier)
        mods |= XCB_MOD_MASK_CONTROL;
    if (m & Qt::AltModifier)
        mods |= XCB_MOD_MASK_1;
    if (m & Qt::MetaModifier)
        mods |= XCB_MOD_MASK_4;

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    if (!c)
        return false;
    xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!tela)
        return false;
    QList<quint32> syms{sym};
    if (sym >= 'a' && sym <= 'z')
        syms.append(sym - 'a' + 'A');
    const QList<quint8> teclas = codigos(c, syms);
    if (teclas.isEmpty())
        return false;
    const quint16 num = mascaraNumLock(c);
    // A grab matches its modifier set exactly, so a lock that is on would hide the key. For Ctrl
    // (4) with NumLock on Mod2 (16) and CapsLock (2) the sets are 4, 20, 6 and 22.
    const QList<quint16> variantes{mods, quint16(mods | num), quint16(mods | XCB_MOD_MASK_LOCK),
                                   quint16(mods | num | XCB_MOD_MASK_LOCK)};
    // All requests are queued before the first check waits, which spares a round trip to the
    // server for each grab.
    QList<xcb_void_cookie_t> pedidos;
    for (quint8 k : teclas)
        for (quint16 v : variantes)
            pedidos.append(xcb_grab_key_checked(c, 1, tela->root, v, k, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool tomada = false;
    for (const xcb_void_cookie_t& p : pedidos) {
        if (xcb_generic_error_t* e = xcb_request_check(c, p)) {
            tomada = true;
            std::free(e);
        }
    }
    // Stored even when a grab failed, because cancela() works from these members and must give
    // back the variants that did succeed.
    m_conexao = c;
    m_raiz = tela->root;
    m_modificadores = mods;
    m_teclas = teclas;
    m_variantes = variantes;
    if (tomada) {
        // Another client holds the key: no grab at all, and nothing said.
        cancela();
        return false;
    }
    return true;
}

void TeclaGlobal::cancela()
{
    if (m_conexao && !m_teclas.isEmpty()) {
        for (quint8 k : m_teclas)
            for (quint16 v : m_variantes)
                xcb_ungrab_key(m_conexao, k, m_raiz, v);
        // The requests are only buffered until the flush sends them.
        xcb_flush(m_conexao);
    }
    m_teclas.clear();
    m_variantes.clear();
    m_conexao = nullptr;
}

bool TeclaGlobal::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (m_teclas.isEmpty() || eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client; the type is in the rest.
    const quint8 tipo = ev->response_type & 0x7f;
    if (tipo != XCB_KEY_PRESS && tipo != XCB_KEY_RELEASE)
        return false;
    const auto* k = static_cast<const xcb_key_press_event_t*>(message);
    if (!m_teclas.contains(k->detail) || (k->state & kModificadoresAtalho) != m_modificadores)
        return false;
    // The release is consumed too, but emits nothing.
    if (tipo == XCB_KEY_PRESS)
        emit disparou();
    return true;
}

} // namespace koru
