#include "routes/ui/FrmLogRota.h"

#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "routes/RotaAberta.h"
#include "routes/RotaTeste.h"
#include "routes/ArvoreRota.h"
#include "support/ArquivosTeste.h"
#include "support/Catalogo.h"
#include "support/ScriptedMessages.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace koru {
namespace {

struct Janela : IHostLogRota, teste::BaseRota {
    ScriptedMessages msg;
    TRotaAberta aberta{base()};
    TFrmLogRota w;
    QStringList abertas, pastas;
    int fechamentos = 0;

    Janela()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        setLanguage(QStringLiteral("pt"));
        w.setHost(this);
        w.setRota(&aberta);
    }
    QString DiretorioBase() const override { return base() + QLatin1Char('/'); }
    bool FechaRota() override
    {
        ++fechamentos;
        aberta.Fecha();
        return true;
    }
    void AbreRota(const QString& r) override { abertas << r; }
    void MostraArquivos(const QString& p) override { pastas << p; }

    // The rows as the view shows them, each as its cells' texts joined by '|', children
    // indented by "  ".
    QStringList linhas() const
    {
        QStringList l;
        const QAbstractItemModel* m = w.Modelo();
        auto linha = [m](const QModelIndex& i) {
            QStringList c;
            for (int col = 0; col < m->columnCount(i.parent()); ++col)
                c << m->index(i.row(), col, i.parent()).data().toString();
            while (!c.isEmpty() && c.last().isEmpty())
                c.removeLast();
            return c.join(QLatin1Char('|'));
        };
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, 0);
            l << linha(i);
            for (int f = 0; f < m->rowCount(i); ++f)
                l << QStringLiteral("  ") + linha(m->index(f, 0, i));
        }
        return l;
    }
    void le(int alarme, std::vector<TBandaLog> bandas, const QDateTime& quando)
    {
        // The point stays the current one once opened (its caption then carries its value).
        if (!aberta.PontoAtual())
            aberta.setPontoAtual(MyFindNode(aberta.Arvore(), QStringLiteral("Planta\\Bomba\\Ponto A")));
        TLeituraRota l;
        l.AlgumLido = l.TodosSalvos = true;
        l.Alarme = alarme;
        l.Valor = 2.5f;
        l.Data = dataHoraParaNumero(quando);
        l.Bandas = std::move(bandas);
        ASSERT_EQ(aberta.AtualizaAposSalvar(l), TResultadoRota::Atualizada);
    }
};

std::vector<TPontoRota> rotaBomba()
{
    return {{QStringLiteral("Planta\\Bomba\\Ponto A"), false, 0, 1, {}}, {QStringLiteral("Planta\\Bomba\\Ponto B"), false, 0, 1, {}}};
}

TEST(FrmLogRota, TextsHaveTranslations)
{
    Janela j;
    QList<QObject*> objetos{&j.w};
    for (QObject* o : j.w.findChildren<QObject*>())
        objetos << o;
    const QStringList fontes = teste::fontesDeTexto(objetos);
    EXPECT_GE(fontes.size(), 5);
    for (const char* l : {"en", "es"})
        EXPECT_EQ(teste::semTraducao(fontes, l), QStringList()) << l;
}

TEST(FrmLogRota, FollowsTheOpenRoutesReadingsGroupedByPoint)
{
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    Janela j;
    ASSERT_TRUE(j.aberta.AbreRota(j.rota(rotaBomba())));
    // A route without a log: its name in the header.
    EXPECT_EQ(j.linhas(), (QStringList{"|ROTA1.ROTA8", ""}));
    EXPECT_EQ(j.w.NomeMostrado(), QStringLiteral("ROTA1.ROTA8"));

    j.le(1, {}, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
    j.le(3, {{QStringLiteral("Canal 1 Vel Banda 1"), QStringLiteral("7,10 (mm/s)"), 22}},
         QDateTime(QDate(2024, 3, 8), QTime(10, 0, 0)));
    // The newest reading first under its point, with the bands that were in alarm.
    EXPECT_EQ(j.linhas(), (QStringList{"|ROTA1.ROTA8", "", "|Planta|Bomba|Ponto A", "  ||Lido em|08/03/2024 10:00:00",
                                        "  ||Alarme em Planta|Bomba|Ponto A", "  || |Canal 1 Vel Banda 1|7,10 (mm/s)",
                                        "  ||Lido em|07/03/2024 09:05:03"}));
    const QModelIndex banda = j.w.IndiceDaLinha(5);
    EXPECT_FALSE(j.w.Modelo()->index(banda.row(), 2, banda.parent()).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(j.w.Modelo()->index(banda.row(), 3, banda.parent()).data(Qt::DecorationRole).isNull());

    // A group the user collapsed stays so while readings come in.
    const QModelIndex grupo = j.w.IndiceDaLinha(2);
    ASSERT_TRUE(j.w.StringGridLogRota->isExpanded(grupo));
    j.w.StringGridLogRota->collapse(grupo);
    j.le(1, {}, QDateTime(QDate(2024, 3, 9), QTime(8, 0, 0)));
    EXPECT_FALSE(j.w.StringGridLogRota->isExpanded(j.w.IndiceDaLinha(2)));
    EXPECT_EQ(j.linhas().size(), 8);

    // Closing the route empties the log.
    j.aberta.Fecha();
    EXPECT_EQ(j.linhas(), (QStringList{"", ""}));
    EXPECT_EQ(j.w.NomeMostrado(), QString());
}

TEST(FrmLogRota, ViewingALogAsksToCloseTheRouteAndOpensItsRoute)
{
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    Janela j;
    TLogRota outro;
    outro.PoeCelula(0, 1, {QStringLiteral("OUTRA.ROTA8"), -1});
    outro.RegistraLeitura(QStringLiteral("Usina\\Motor\\Mancal"), 45000.5, 1, {});
    ASSERT_TRUE(j.aberta.AbreRota(j.rota(rotaBomba())));
    const QString log = j.caminho(QStringLiteral("Rotas/OUTRA.LogRota8"));
    ASSERT_TRUE(outro.Salva(log, false));
    QStringList dialogos;
    j.w.dialogoAbrirLog = [&](const QString& pasta) {
        dialogos << pasta;
        return log;
    };

    // No keeps the route and its log.
    j.msg.answer(Resposta::Nao);
    EXPECT_FALSE(j.w.BtnAbreRelatorioClick());
    EXPECT_EQ(j.msg.last(), tr_("Arquivo de rota já está aberto") + QLatin1Char('\n') + tr_("Fechar Arquivo?"));
    EXPECT_TRUE(j.aberta.Aberta());
    EXPECT_TRUE(dialogos.isEmpty());

    // Yes closes it as the runner does, then the log chosen is shown.
    j.msg.answer(Resposta::Sim);
    EXPECT_TRUE(j.w.BtnAbreRelatorioClick());
    EXPECT_EQ(j.fechamentos, 1);
    EXPECT_EQ(dialogos, QStringList{j.DiretorioBase()});
    EXPECT_EQ(j.w.Log(), outro);
    EXPECT_EQ(j.w.NomeMostrado(), QStringLiteral("OUTRA.LogRota8"));
    EXPECT_EQ(j.linhas().at(2), QStringLiteral("|Usina|Motor|Mancal"));

    // "Abre essa Rota": the route beside the log, in the runner.
    EXPECT_TRUE(j.w.BtnAbreRotaClick());
    EXPECT_EQ(j.abertas, QStringList{j.caminho(QStringLiteral("Rotas/OUTRA.ROTA8"))});

    // A file that is no log is said; the log shown and the file stay as they were.
    const QString ruim = j.caminho(QStringLiteral("Rotas/RUIM.LogRota8"));
    ASSERT_TRUE(teste::escreveArquivo(ruim, "TMS\x01\x02"));
    EXPECT_FALSE(j.w.AbreLog(ruim));
    EXPECT_TRUE(j.msg.last().startsWith(tr_("O arquivo não é um relatório de rota")));
    EXPECT_EQ(j.w.Log(), outro);
    EXPECT_EQ(teste::leArquivo(ruim), QByteArray("TMS\x01\x02"));
    EXPECT_EQ(j.w.LogVisto(), log);
}

TEST(FrmLogRota, DoubleClickShowsThePointsMachineFolder)
{
    Janela j;
    TLogRota log;
    log.RegistraLeitura(QStringLiteral("Planta\\Bomba\\Ponto A"), 45000.5, 3, {{QStringLiteral("B1"), QStringLiteral("1 (g)"), 21}});
    log.RegistraLeitura(QStringLiteral("..\\Fora\\P"), 45000.5, 1, {});
    log.RegistraLeitura(QStringLiteral("Solto"), 45000.5, 1, {});
    const QString nome = j.caminho(QStringLiteral("L.LogRota8"));
    ASSERT_TRUE(log.Salva(nome, false));
    ASSERT_TRUE(j.w.AbreLog(nome));

    struct Caso {
        int linha;
        QString pasta;  // empty: nothing shown
    };
    const Caso casos[] = {
        {0, {}},                                          // the header
        {5, j.base() + QStringLiteral("/Planta/Bomba")},  // a band row: its point's machine
        {2, j.base() + QStringLiteral("/Planta/Bomba")},  // the point row itself
        {7, {}},                                          // a folder outside the base folder
        {9, QDir::cleanPath(j.base())},                   // a point in the base folder
    };
    for (const Caso& c : casos) {
        j.pastas.clear();
        EXPECT_EQ(j.w.DuploClique(c.linha), !c.pasta.isEmpty()) << c.linha;
        EXPECT_EQ(j.pastas, c.pasta.isEmpty() ? QStringList() : QStringList{c.pasta}) << c.linha;
    }
}

} // namespace
} // namespace koru

namespace koru {
namespace {

// A picture of the log of a route with readings with and without alarm (KORU_SCREENSHOT is the
// file name's stem).
TEST(FrmLogRota, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Janela j;
    ASSERT_TRUE(j.aberta.AbreRota(j.rota(rotaBomba())));
    j.le(1, {}, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)));
    j.le(3,
         {{QStringLiteral("Canal 1 Velocidade Banda 1x"), QStringLiteral("7,10 (mm/s)"), 22},
          {QStringLiteral("Canal 1 Velocidade Banda 2x"), QStringLiteral("3,20 (mm/s)"), 21}},
         QDateTime(QDate(2024, 3, 8), QTime(10, 0, 0)));
    j.w.show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 800)
        QCoreApplication::processEvents();
    EXPECT_TRUE(j.w.grab().save(destino + QStringLiteral("_log_rota.png")));
}

} // namespace
} // namespace koru
