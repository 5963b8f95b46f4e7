#pragma once
// The walk through the tool windows in the real program: a user whose settings name a base
// data folder that the test writes with the program's own writers (a configuration with its
// measurements and trends, a route, an agenda, a balancing job, a report template, a word
// template), KORU started over it in Portuguese on an X server of the test's own, and what the
// walk asks of every tool window: that it stays above the main window.
#include "SessaoTela.h"

#include "files/ConfigsTeste.h"

#include <gtest/gtest.h>

namespace koru::teste {

class PasseioTela : public TesteTela<> {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        QDir().mkpath(base);
    }

    // The point P1 of machine M1 in "Planta/M1/M1.CFG9": a velocity and an envelope tab with
    // two measurements of yesterday each, in the configuration's trends.
    void escreveMaquina()
    {
        const QDate ontem = QDate::currentDate().addDays(-1);
        const std::vector<double> datas = {dataHoraParaNumero(ontem, QTime(9, 0)), dataHoraParaNumero(ontem, QTime(15, 0))};
        dados.criaConfig(QStringLiteral("Planta/M1"), QStringLiteral("M1.CFG9"), QStringLiteral("P1"),
                         {{.imagem = 39, .datas = datas}, {.imagem = 37, .datas = datas}});
    }
    QString config() const { return base + QStringLiteral("Planta/M1/M1.CFG9"); }

    // The user's settings (Portuguese, the base folder, the virtual machine as link, new windows
    // left where they are) and `mais`; then KORU, up with its main window. False when it did
    // not come up.
    bool iniciaKoru(const std::function<void(IniFile&)>& mais = {}, const QStringList& argumentos = {})
    {
        sessao.amb.escreveIni(base, [&](IniFile& ini) {
            ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("OrganizaNovaJanela"), 3);
            ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), true);
            // The main window over the whole screen, as a user keeps it.
            for (const auto& [chave, valor] : {std::pair{"Left", 0}, {"Top", 0}, {"Width", 1600}, {"Height", 1000}})
                ini.WriteInteger(QStringLiteral("Opções"), QString::fromLatin1(chave), valor);
            if (mais)
                mais(ini);
        });
        if (!sessao.iniciaKoru(QStringLiteral("pt_BR.UTF-8"), argumentos))
            return false;
        const std::optional<ItemTela> menu = sessao.acha(QStringLiteral("acao"), QStringLiteral("&Arquivos"), 60000);
        if (!menu || !sessao.janela(QStringLiteral("Simulador")))
            return false;
        // The windows in their places before the first click.
        EXPECT_TRUE(tela.esperaQuieto());
        principal = sessao.janelaDe(tela.atual(*menu));
        return principal.has_value();
    }

    // A click on the main window where no other window covers it (a pane of its status bar),
    // as a user goes back to it.
    bool clicaPrincipal() const
    {
        const std::vector<ItemTela> mapa = tela.mapa();
        std::vector<QRect> outras;
        QRect janela;
        for (const ItemTela& i : mapa) {
            if (!ehJanela(i))
                continue;
            if (i.janela == principal->janela)
                janela = i.r;
            else
                outras.push_back(i.r);
        }
        for (auto it = mapa.rbegin(); it != mapa.rend(); ++it) {
            if (it->janela != principal->janela || it->tipo != QLatin1String("rotulo") || it->r.bottom() < janela.bottom() - 40)
                continue;
            if (std::none_of(outras.begin(), outras.end(), [&](const QRect& o) { return o.intersects(it->r); }))
                return tela.clica(*it);
        }
        ADD_FAILURE() << "no pane of the main window's status bar is in sight";
        return false;
    }
    // The tool window a click on item opens (titled titulo, when one is given), once the window
    // manager has placed it, and in sight above the main window; none, with a failure, when the
    // click opened no window.
    std::optional<ItemTela> abreFerramenta(const ItemTela& item, const QString& titulo = {})
    {
        const std::optional<ItemTela> janela = sessao.abreJanela(item);
        if (!janela) {
            ADD_FAILURE() << '"' << item.texto.toStdString() << "\" opened no window";
            return std::nullopt;
        }
        if (!titulo.isEmpty()) {
            EXPECT_EQ(janela->texto, titulo);
        }
        if (!tela.esperaQuieto()) {
            ADD_FAILURE() << "the windows did not settle after \"" << item.texto.toStdString() << '"';
            return std::nullopt;
        }
        const ItemTela atual = tela.atual(*janela);
        emVista(atual, "aberta");
        return atual;
    }

    // The tool window is above the main window in the window manager's stack. One lost under
    // it fails the test and is brought back (as a user would, from the task list) so that the
    // walk can go on.
    void emVista(const ItemTela& ferramenta, const char* passo)
    {
        const bool acima = sessao.acima(ferramenta, *principal);
        EXPECT_TRUE(acima) << '"' << ferramenta.texto.toStdString() << "\" is under the main window: " << passo;
        if (!acima)
            trazDeVolta(ferramenta);
    }
    // ... also after a click on the main window.
    void ficaAcima(const ItemTela& ferramenta, const char* passo)
    {
        emVista(ferramenta, passo);
        if (!clicaPrincipal())
            return;
        const bool acima = sessao.acima(ferramenta, *principal, 3000);
        sessao.foto((std::string(passo) + "_principal").c_str());
        EXPECT_TRUE(acima) << '"' << ferramenta.texto.toStdString() << "\" went under the main window at a click on it: "
                           << passo;
        if (!acima)
            trazDeVolta(ferramenta);
    }
    void trazDeVolta(const ItemTela& janela)
    {
        tela.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(janela.id())});
        EXPECT_TRUE(sessao.noTopo(janela)) << '"' << janela.texto.toStdString() << "\" could not be brought back";
        EXPECT_TRUE(tela.esperaQuieto());
    }

    // The first item for which cond holds, waiting up to ms; a warning box ("ATENÇÃO") shown
    // meanwhile ends the wait with a failure that quotes it.
    std::optional<ItemTela> esperaSemAviso(const std::function<bool(const ItemTela&)>& cond, int ms = 60000) const
    {
        std::optional<ItemTela> achado;
        QStringList aviso;
        TelaX::ate([&] {
            const std::vector<ItemTela> mapa = tela.mapa();
            for (const ItemTela& i : mapa) {
                if (cond(i)) {
                    achado = i;
                    return true;
                }
                if (ehJanela(i) && i.texto == QStringLiteral("ATENÇÃO"))
                    for (const ItemTela& t : mapa)
                        if (t.janela == i.janela && t.tipo == QLatin1String("rotulo") && !t.texto.isEmpty())
                            aviso << t.texto;
            }
            return !aviso.isEmpty();
        }, ms);
        if (!aviso.isEmpty())
            ADD_FAILURE() << "a warning box: " << aviso.join(QLatin1Char(' ')).toStdString();
        return achado;
    }

    // A file dialog answered with a path typed into its name field (the lowest field of the
    // dialog).
    bool respondeDialogo(const ItemTela& dialogo, const QString& caminho) const
    {
        std::optional<ItemTela> nome;
        TelaX::ate([&] {
            for (const ItemTela& i : tela.mapa())
                if (i.janela == dialogo.janela && i.tipo == QLatin1String("campo") && (!nome || i.r.top() > nome->r.top()))
                    nome = i;
            return nome.has_value();
        }, 10000);
        EXPECT_TRUE(nome) << "the dialog \"" << dialogo.texto.toStdString() << "\" has no name field";
        return nome && sessao.preenche(*nome, caminho) && tela.tecla(QStringLiteral("Return")) && sessao.fechou(dialogo);
    }

    // A message box: its text, then its default button.
    bool respondeCaixa(const ItemTela& caixa, const QString& texto, const QString& teclas = QStringLiteral("Return"))
    {
        EXPECT_TRUE(tela.espera([&](const ItemTela& i) { return i.janela == caixa.janela && i.texto == texto; }, 5000))
            << "the box does not say \"" << texto.toStdString() << '"';
        return tela.tecla(teclas) && sessao.fechou(caixa);
    }

    FormatSettingsScope formato{QLatin1Char(',')};
    BaseTeste dados;
    QString base = dados.base;
    std::optional<ItemTela> principal;
};

} // namespace koru::teste
