// The system-wide hot key on an X server of the test's own (Xvfb): a program holding the key
// gets it once while another client has the focus and NumLock is on, and holds nothing, saying
// nothing, when another client has taken the key first.
#include "platform/ui/TeclaGlobal.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

using namespace koru;

namespace {

constexpr quint32 kShiftL = 0xffe1, kControlL = 0xffe3, kF12 = 0xffc9, kNumLock = 0xff7f;

// Reads the process's output until a line starting with prefixo shows up.
QString esperaLinha(QProcess& p, const QString& prefixo, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        while (p.canReadLine()) {
            const QString linha = QString::fromLocal8Bit(p.readLine()).trimmed();
            if (linha.startsWith(prefixo))
                return linha;
        }
        if (p.state() == QProcess::NotRunning)
            break;
        p.waitForReadyRead(100);
    }
    return QString();
}

class XvfbProprio : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        // Xvfb picks a free display itself and writes its number on standard output.
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("320x240x24")});
        ASSERT_TRUE(xvfb.waitForStarted(5000));
        ASSERT_TRUE(xvfb.waitForReadyRead(10000));
        display = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine()).trimmed();
        conexao = xcb_connect(display.toLatin1().constData(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(conexao)) << display.toStdString();
        raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data->root;
    }
    void TearDown() override
    {
        for (QProcess* p : {&programa, &xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
        if (conexao)
            xcb_disconnect(conexao);
    }

    // Starts the program that holds the key and returns its "registrada" line.
    QString iniciaPrograma()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        programa.setProcessEnvironment(env);
        programa.start(QStringLiteral(KORU_TECLA_GLOBAL_PROGRAMA), {});
        return programa.waitForStarted(5000) ? esperaLinha(programa, QStringLiteral("registrada")) : QString();
    }

    quint8 codigo(quint32 sym)
    {
        const QList<quint8> c = TeclaGlobal::codigosDaTecla(conexao, sym);
        return c.isEmpty() ? 0 : c.first();
    }
    void tecla(quint8 k, bool pressiona)
    {
        xcb_test_fake_input(conexao, pressiona ? XCB_KEY_PRESS : XCB_KEY_RELEASE, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    quint16 modificadores()
    {
        xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(conexao, xcb_query_pointer(conexao, raiz), nullptr);
        const quint16 m = r ? r->mask : 0;
        std::free(r);
        return m;
    }

    QProcess xvfb, programa;
    QString display;
    xcb_connection_t* conexao = nullptr;
    xcb_window_t raiz = 0;
};

} // namespace

TEST_F(XvfbProprio, HotKeyReachesTheProgramWhileAnotherClientHasTheFocus)
{
    ASSERT_EQ(iniciaPrograma(), QStringLiteral("registrada 1"));

    // Another client's window has the focus.
    const xcb_window_t janela = xcb_generate_id(conexao);
    xcb_create_window(conexao, XCB_COPY_FROM_PARENT, janela, raiz, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(conexao, janela);
    xcb_set_input_focus(conexao, XCB_INPUT_FOCUS_POINTER_ROOT, janela, XCB_CURRENT_TIME);
    // NumLock on.
    const quint8 num = codigo(kNumLock), shift = codigo(kShiftL), ctrl = codigo(kControlL), f12 = codigo(kF12);
    ASSERT_TRUE(num && shift && ctrl && f12);
    tecla(num, true);
    tecla(num, false);
    xcb_flush(conexao);
    ASSERT_TRUE(modificadores() & TeclaGlobal::mascaraNumLock(conexao));
    xcb_get_input_focus_reply_t* foco = xcb_get_input_focus_reply(conexao, xcb_get_input_focus(conexao), nullptr);
    ASSERT_TRUE(foco);
    EXPECT_EQ(foco->focus, janela);
    std::free(foco);

    // Shift+Ctrl+F12, and F12 alone (which is not the hot key).
    for (auto [k, p] : {std::pair{shift, true}, {ctrl, true}, {f12, true}, {f12, false}, {ctrl, false}, {shift, false},
                        {f12, true}, {f12, false}})
        tecla(k, p);
    xcb_flush(conexao);
    EXPECT_EQ(esperaLinha(programa, QStringLiteral("disparou")), QStringLiteral("disparou"));
    EXPECT_TRUE(esperaLinha(programa, QStringLiteral("disparou"), 500).isEmpty());  // once
}

TEST_F(XvfbProprio, KeyTakenByAnotherClientIsLeftSilently)
{
    // This client holds Shift+Ctrl+F12 first.
    const quint8 f12 = codigo(kF12);
    ASSERT_TRUE(f12);
    xcb_generic_error_t* e = xcb_request_check(
        conexao, xcb_grab_key_checked(conexao, 1, raiz, XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL, f12,
                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    ASSERT_EQ(e, nullptr);
    programa.setProcessChannelMode(QProcess::SeparateChannels);
    EXPECT_EQ(iniciaPrograma(), QStringLiteral("registrada 0"));
}
