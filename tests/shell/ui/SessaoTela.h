#pragma once
// A user's session with the real KORU on an X server of the test's own (TelaX): a user of our
// own (home, data and runtime folders), the program started on the server with its map of
// widgets, and what a user does there: find a control by its kind and caption, click it until
// what it opens shows, read the window manager's stacking order, keep a picture of each step
// (KORU_SCREENSHOT=<prefix>), and end the program in order. Documents that KORU hands to the
// desktop (xdg-open) are noted in a list instead of being opened.
#include "ShellTeste.h"
#include "TelaX.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <iostream>

namespace koru::teste {

inline bool ehJanela(const ItemTela& i) { return i.tipo == QLatin1String("janela"); }

// A number shown with either decimal separator (NaN when the text is none).
inline double numero(QString s)
{
    bool ok = false;
    const double v = s.replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? v : std::nan("");
}

class SessaoTela {
public:
    // Starts the X server and the window manager; empty when they are up, else why not (a
    // missing program makes the caller skip: see falta()).
    static QString falta() { return TelaX::falta(); }
    bool inicia()
    {
        if (!pasta.isValid() || !tela.inicia(pasta.path()))
            return false;
        // The desktop's opener: a script that notes what it was given.
        const QString bin = pasta.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile script(bin + QStringLiteral("/xdg-open"));
        if (!script.open(QIODevice::WriteOnly)
            || script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + QFile::encodeName(arquivoAbertos()) + "'\n") < 0)
            return false;
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_bin = bin;
        return true;
    }

    // KORU in the desktop language lang (a LANG value), with these arguments.
    bool iniciaKoru(const QString& lang, const QStringList& argumentos = {})
    {
        QProcessEnvironment e = tela.ambiente();
        e.insert(QStringLiteral("PATH"), m_bin + QLatin1Char(':') + e.value(QStringLiteral("PATH")));
        // No desktop of its own: the opener above is the one used.
        for (const char* v : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            e.remove(QString::fromLatin1(v));
        tela.defineAmbiente(e);
        return tela.iniciaKoru(QStringLiteral(KORU_PROGRAMA), lang, argumentos);
    }

    // What KORU handed to the desktop to open, in order (a file's URL as its path).
    QStringList abertos() const
    {
        QStringList r;
        QFile f(arquivoAbertos());
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n'))
                if (!l.isEmpty())
                    r << (l.startsWith("file:") ? QUrl::fromEncoded(l).toLocalFile() : QFile::decodeName(l));
        return r;
    }

    // A widget of any window, by kind and caption (accelerator marks ignored).
    std::optional<ItemTela> acha(const QString& tipo, const QString& texto, int ms = 30000) const
    {
        return tela.espera([&](const ItemTela& i) { return i.tipo == tipo && semAtalho(i.texto) == semAtalho(texto); }, ms);
    }
    // A widget of the given window, by kind and caption.
    std::optional<ItemTela> achaEm(const ItemTela& janela, const QString& tipo, const QString& texto, int ms = 30000) const
    {
        return tela.espera([&](const ItemTela& i) {
            return i.janela == janela.janela && i.tipo == tipo && semAtalho(i.texto) == semAtalho(texto);
        }, ms);
    }
    // A window by its title.
    std::optional<ItemTela> janela(const QString& titulo, int ms = 30000) const
    {
        return tela.espera([&](const ItemTela& i) { return ehJanela(i) && i.texto == titulo; }, ms);
    }
    // The window holding the item.
    std::optional<ItemTela> janelaDe(const ItemTela& item) const
    {
        for (const ItemTela& i : tela.mapa())
            if (ehJanela(i) && i.janela == item.janela)
                return i;
        return std::nullopt;
    }
    // The field (or another kind of widget) beside a label: on its row, to its right.
    std::optional<ItemTela> campoDe(const ItemTela& rotulo, int ms = 30000, const QString& tipo = QStringLiteral("campo")) const
    {
        return tela.espera([&](const ItemTela& i) {
            return i.tipo == tipo && i.janela == rotulo.janela && i.r.left() > rotulo.r.left()
                   && std::abs(i.r.center().y() - rotulo.r.center().y()) <= rotulo.r.height() / 2;
        }, ms);
    }
    // A click on item, then what it opens: the click is given again (up to three times) while
    // nothing came of it, as a click the window manager took for the focus.
    std::optional<ItemTela> clicaAte(const ItemTela& item, const std::function<bool(const ItemTela&)>& cond, int botao = 1) const
    {
        std::optional<ItemTela> r;
        for (int i = 0; i < 3 && !r; ++i) {
            if (!tela.clica(tela.atual(item), botao))
                return std::nullopt;
            r = tela.espera(cond, i < 2 ? 5000 : 30000);
        }
        return r;
    }
    std::optional<ItemTela> clicaAte(const ItemTela& item, const QString& tipo, const QString& texto, int botao = 1) const
    {
        return clicaAte(item, [&](const ItemTela& i) { return i.tipo == tipo && semAtalho(i.texto) == semAtalho(texto); },
                        botao);
    }
    // A window opened by a click on item: one that was not on screen before (and whose title
    // is none of `outras`, windows that the click shows too).
    std::optional<ItemTela> abreJanela(const ItemTela& item, const QStringList& outras = {}) const
    {
        std::vector<QString> antes;
        for (const ItemTela& i : tela.mapa())
            if (ehJanela(i))
                antes.push_back(i.janela);
        return clicaAte(item, [&](const ItemTela& i) {
            return ehJanela(i) && !outras.contains(i.texto) && std::find(antes.begin(), antes.end(), i.janela) == antes.end();
        });
    }
    // Types a text into a field: a click on it (where it was found: fields are told apart by
    // their text, which may not be the map's yet), all of it selected, the text typed.
    bool preenche(const ItemTela& campo, const QString& texto) const
    {
        return tela.clica(campo) && tela.tecla(QStringLiteral("ctrl+a")) && tela.digita(texto);
    }
    // A folder made with "Nova Pasta" (the item novaPasta) of the base folder's tree (arvore, an
    // item of the tree's window): the new folder's name, open for editing, typed over with nome.
    bool criaPasta(const ItemTela& novaPasta, const ItemTela& arvore, const QString& nome) const
    {
        return tela.clica(novaPasta)
               && tela.espera([&](const ItemTela& i) { return i.janela == arvore.janela && i.tipo == QLatin1String("campo"); })
               && tela.tecla(QStringLiteral("ctrl+a")) && tela.digita(nome) && tela.tecla(QStringLiteral("Return"));
    }
    // The window is gone from the screen.
    bool fechou(const ItemTela& janela, int ms = 30000) const
    {
        return tela.esperaSumir([&](const ItemTela& i) { return i.janela == janela.janela; }, ms);
    }

    // A picture of the screen as <KORU_SCREENSHOT>_<test>_<n>_<passo>.png; nothing without
    // KORU_SCREENSHOT.
    void foto(const char* passo)
    {
        const QString destino = arquivoDoTeste();
        if (destino.isEmpty())
            return;
        const QString arquivo = QStringLiteral("%1_%2_%3.png")
                                    .arg(destino)
                                    .arg(++m_fotos, 2, 10, QLatin1Char('0'))
                                    .arg(QString::fromLatin1(passo));
        EXPECT_TRUE(tela.foto().save(arquivo)) << arquivo.toStdString();
    }

    // The window manager's stacking order shows janela above abaixo (within ms, as the manager
    // restacks after a click).
    bool acima(const ItemTela& janela, const ItemTela& abaixo, int ms = 10000) const
    {
        return TelaX::ate([&] {
            const std::vector<xcb_window_t> p = tela.pilha();
            const auto a = std::find(p.begin(), p.end(), janela.id()), b = std::find(p.begin(), p.end(), abaixo.id());
            return a != p.end() && b != p.end() && b < a;
        }, ms);
    }
    // The window is at the top of the window manager's stack.
    bool noTopo(const ItemTela& janela, int ms = 15000) const
    {
        return TelaX::ate([&] {
            const std::vector<xcb_window_t> p = tela.pilha();
            return !p.empty() && p.back() == janela.id();
        }, ms);
    }

    // Ends KORU in order (SIGTERM), its output shown when the test failed.
    void encerra(bool falhou)
    {
        if (falhou) {
            std::cerr << "koru's output:\n" << tela.saidaKoru().toStdString() << '\n';
            // With the pictures, the map of the widgets as it was at the end.
            if (const QString destino = arquivoDoTeste(); !destino.isEmpty()) {
                foto("falha");
                QFile::copy(pasta.filePath(QStringLiteral("mapa.txt")), destino + QStringLiteral("_mapa.txt"));
            }
        }
        if (tela.koru().state() == QProcess::Running) {
            ::kill(pid_t(tela.koru().processId()), SIGTERM);
            EXPECT_TRUE(tela.koru().waitForFinished(30000));
            EXPECT_EQ(tela.koru().exitCode(), 0);
        }
    }

    AmbienteUsuario amb;  // a user of our own (made first: the environment KORU inherits)
    QTemporaryDir pasta;
    TelaX tela;

private:
    // <KORU_SCREENSHOT>_<suite>_<test>, empty without KORU_SCREENSHOT.
    static QString arquivoDoTeste()
    {
        const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
        if (destino.isEmpty())
            return {};
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        QString nome = t ? QString::fromStdString(std::string(t->test_suite_name()) + "_" + t->name()) : QStringLiteral("koru");
        nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        return destino + QLatin1Char('_') + nome;
    }
    QString arquivoAbertos() const { return pasta.filePath(QStringLiteral("abertos.txt")); }
    QString m_bin;
    int m_fotos = 0;
};

// A test with a session of its own on an X server (Base: ::testing::Test or a parameterised
// test): skipped where the server, the window manager or xdotool is missing; KORU, when it was
// started, ended in order at the end, with its output and a last picture when the test failed.
template <class Base = ::testing::Test>
class TesteTela : public Base {
protected:
    void SetUp() override
    {
        const QString falta = SessaoTela::falta();
        if (!falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        ASSERT_TRUE(sessao.inicia()) << "no X server or window manager";
    }
    void TearDown() override { sessao.encerra(::testing::Test::HasFailure()); }

    SessaoTela sessao;
    TelaX& tela = sessao.tela;
};

} // namespace koru::teste
