#pragma once
// An X server of the test's own (Xvfb) with a window manager (openbox), the mouse and keyboard
// driven through xdotool, and KORU run on it with its map of widgets (KORU_MAPA_WIDGETS): what is
// where on screen, read back by caption. Pictures of the screen and the window manager's stacking
// order are read straight from the server.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace koru::teste {

// One line of the program's map: a window, a widget, or an entry of a menu, tab bar or view.
struct ItemTela {
    QRect r;
    QString tipo, janela, texto, dica;
    xcb_window_t id() const { return xcb_window_t(janela.toULong()); }
};

// A caption without its accelerator marks ("&Arquivos" is "Arquivos", "&&" is "&").
inline QString semAtalho(const QString& s)
{
    QString r;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size())
            ++i;
        r += s[i];
    }
    return r;
}

class TelaX {
public:
    // What is missing for a run (empty when nothing is).
    static QString falta()
    {
        for (const char* p : {"Xvfb", "openbox", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
                return QString::fromLatin1(p) + QStringLiteral(" is not installed");
        return QString();
    }

    // Starts the server (a free display of its choosing) and the window manager; false when
    // either did not come up.
    bool inicia(const QString& pasta)
    {
        m_pasta = pasta;
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1600x1000x24")});
        if (!m_xvfb.waitForStarted(10000) || !m_xvfb.waitForReadyRead(30000))
            return false;
        m_display = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine()).trimmed();
        m_conexao = xcb_connect(m_display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_conexao))
            return false;
        m_raiz = xcb_setup_roots_iterator(xcb_get_setup(m_conexao)).data->root;
        m_openbox.setProcessEnvironment(ambiente());
        m_openbox.setStandardOutputFile(QDir(pasta).filePath(QStringLiteral("openbox.log")));
        m_openbox.setStandardErrorFile(QDir(pasta).filePath(QStringLiteral("openbox.log")), QIODevice::Append);
        m_openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // The window manager is up once it names its check window on the root.
        return m_openbox.waitForStarted(10000) && ate([this] { return !janelas("_NET_SUPPORTING_WM_CHECK").empty(); }, 30000);
    }

    ~TelaX()
    {
        for (QProcess* p : {&m_koru, &m_openbox}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(20000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
        if (m_conexao)
            xcb_disconnect(m_conexao);
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.terminate();
            if (!m_xvfb.waitForFinished(10000))
                m_xvfb.kill();
            m_xvfb.waitForFinished(5000);
        }
    }

    // The environment of a program shown on this server.
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), m_display);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return e;
    }

    // The environment KORU starts in (this server's by default).
    void defineAmbiente(const QProcessEnvironment& e) { m_ambienteKoru = e; }

    // KORU with its map, in the desktop language of `lang` (a LANG value); its output is kept
    // in koru.log.
    bool iniciaKoru(const QString& programa, const QString& lang, const QStringList& argumentos = {})
    {
        QProcessEnvironment e = m_ambienteKoru ? *m_ambienteKoru : ambiente();
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            e.remove(QString::fromLatin1(v));
        e.insert(QStringLiteral("LANG"), lang);
        e.insert(QStringLiteral("KORU_MAPA_WIDGETS"), arquivoMapa());
        m_koru.setProcessEnvironment(e);
        m_koru.setProcessChannelMode(QProcess::MergedChannels);
        m_koru.setStandardOutputFile(QDir(m_pasta).filePath(QStringLiteral("koru.log")));
        m_koru.start(programa, argumentos);
        return m_koru.waitForStarted(10000);
    }
    QProcess& koru() { return m_koru; }
    QString saidaKoru() const
    {
        QFile f(QDir(m_pasta).filePath(QStringLiteral("koru.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
    }

    // The program's map as it stands.
    std::vector<ItemTela> mapa() const
    {
        std::vector<ItemTela> itens;
        QFile f(arquivoMapa());
        if (!f.open(QIODevice::ReadOnly))
            return itens;
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QStringList c = QString::fromUtf8(l).split(QLatin1Char('\t'));
            if (c.size() < 8)
                continue;
            itens.push_back({QRect(c[0].toInt(), c[1].toInt(), c[2].toInt(), c[3].toInt()), c[4], c[5], c[6], c[7]});
        }
        return itens;
    }

    // The first item of the map for which `cond` holds, waiting up to ms for one.
    std::optional<ItemTela> espera(const std::function<bool(const ItemTela&)>& cond, int ms = 30000) const
    {
        std::optional<ItemTela> achado;
        ate([&] {
            for (const ItemTela& i : mapa())
                if (cond(i)) {
                    achado = i;
                    return true;
                }
            return false;
        }, ms);
        return achado;
    }
    // The item as the map shows it now (the same widget, maybe moved); itself when gone.
    ItemTela atual(const ItemTela& item) const
    {
        for (const ItemTela& i : mapa())
            if (i.janela == item.janela && i.tipo == item.tipo && i.texto == item.texto && i.dica == item.dica)
                return i;
        return item;
    }
    // Waits until the map has stayed the same for a second (the windows placed).
    bool esperaQuieto(int ms = 30000) const
    {
        QByteArray antes;
        QElapsedTimer igual;
        igual.start();
        return ate([&] {
            QFile f(arquivoMapa());
            const QByteArray agora = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (agora != antes) {
                antes = agora;
                igual.restart();
            }
            return !agora.isEmpty() && igual.elapsed() >= 1000;
        }, ms);
    }
    // Waits until no item of the map satisfies cond.
    bool esperaSumir(const std::function<bool(const ItemTela&)>& cond, int ms = 30000) const
    {
        return ate([&] {
            for (const ItemTela& i : mapa())
                if (cond(i))
                    return false;
            return true;
        }, ms);
    }

    // Mouse and keyboard through xdotool.
    bool xdotool(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.start(QStringLiteral("xdotool"), args);
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    bool clica(const ItemTela& i, int botao = 1) const
    {
        const QPoint c = i.r.center();
        return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(c.x()), QString::number(c.y()),
                        QStringLiteral("click"), QString::number(botao)});
    }
    bool tecla(const QString& teclas) const { return xdotool({QStringLiteral("key"), teclas}); }
    bool digita(const QString& texto) const
    {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), texto});
    }

    // The window manager's stacking order of the client windows, bottom first.
    std::vector<xcb_window_t> pilha() const { return janelas("_NET_CLIENT_LIST_STACKING"); }
    // The window that has the focus, as the window manager names it (0 for none).
    xcb_window_t ativa() const
    {
        const std::vector<xcb_window_t> a = janelas("_NET_ACTIVE_WINDOW");
        return a.empty() ? 0 : a.front();
    }

    // A picture of the whole screen.
    QImage foto() const
    {
        const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(m_conexao)).data;
        xcb_get_image_reply_t* r = xcb_get_image_reply(
            m_conexao,
            xcb_get_image(m_conexao, XCB_IMAGE_FORMAT_Z_PIXMAP, m_raiz, 0, 0, tela->width_in_pixels,
                          tela->height_in_pixels, ~0u),
            nullptr);
        if (!r)
            return QImage();
        const QImage img = QImage(xcb_get_image_data(r), tela->width_in_pixels, tela->height_in_pixels,
                                  QImage::Format_RGB32)
                               .copy();
        std::free(r);
        return img;
    }

    // True when cond holds, at the latest after ms milliseconds (looked at every 50 ms).
    static bool ate(const std::function<bool()>& cond, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!cond()) {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    QString arquivoMapa() const { return QDir(m_pasta).filePath(QStringLiteral("mapa.txt")); }

    std::vector<xcb_window_t> janelas(const char* propriedade) const
    {
        std::vector<xcb_window_t> lista;
        xcb_intern_atom_reply_t* a =
            xcb_intern_atom_reply(m_conexao, xcb_intern_atom(m_conexao, 0, uint16_t(strlen(propriedade)), propriedade), nullptr);
        if (!a)
            return lista;
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            m_conexao, xcb_get_property(m_conexao, 0, m_raiz, a->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr);
        std::free(a);
        if (!p)
            return lista;
        const auto* w = static_cast<const xcb_window_t*>(xcb_get_property_value(p));
        lista.assign(w, w + xcb_get_property_value_length(p) / int(sizeof(xcb_window_t)));
        std::free(p);
        return lista;
    }

    QString m_pasta, m_display;
    std::optional<QProcessEnvironment> m_ambienteKoru;
    QProcess m_xvfb, m_openbox, m_koru;
    xcb_connection_t* m_conexao = nullptr;
    xcb_window_t m_raiz = 0;
};

} // namespace koru::teste
