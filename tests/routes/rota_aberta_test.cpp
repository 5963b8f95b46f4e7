/*
 * Checks an open route, whose state lives in three places that must agree: the document on disk,
 * the tree of points and the log. AbreRota fills the tree from the document; Move, Justifica, Zera
 * and AtualizaAposSalvar then change both. The failure cases make the folder read-only and check
 * that neither document nor tree has moved on. AtualizaAposSalvar works on the point chosen with
 * setPontoAtual, so that call has to come first.
 */
#include "RotaTeste.h"

#include "platform/FormatSettings.h"
#include "platform/PastaOculta.h"
#include "routes/RotaAberta.h"
#include "support/ArquivoSemLeitura.h"
#include "support/DecimaisScope.h"

#include <QFile>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::BaseRota;
using teste::leArquivo;

// EXPECT_NE records a missing path without stopping the test, so null can be returned after a
// failure. The path is matched against captions: once a point shows a value, its suffix belongs to
// the path, as in "p0 (3,14 mm/s RMS)".
QStandardItem* no(TRotaAberta& r, const char* caminho)
{
    QStandardItem* it = MyFindNode(r.Arvore(), QString::fromUtf8(caminho));
    EXPECT_NE(it, nullptr) << caminho;
    return it;
}

// The route's folder made read-only for this thread (the document can be read, not replaced).
class PastaSemEscrita {
public:
    explicit PastaSemEscrita(const QString& pasta) : m_trava(pasta), m_pasta(pasta)
    {
        // Execute permission stays on, since without it the files inside could not be opened even
        // for reading.
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
    }
    // Tries to create a file, because the permission bits alone prove nothing: an account with
    // full rights can still write. Tests skip their failure part when this is false.
    bool ativa() const { return !QFile(QDir(m_pasta).filePath(QStringLiteral("t"))).open(QIODevice::WriteOnly); }

private:
    teste::ArquivoSemLeitura m_trava;
    QString m_pasta;
};

TEST(RotaAberta, OpensIntoTheTreeWithImagesValuesAndCounts)
{
    BaseRota b;
    std::vector<TPontoRota> pontos;
    // Twelve points on three machines, four each. Points 0, 4 and 8 are read, with "Alarme" 1, 9
    // and 3; the machine number i / 4 + 1 runs from 1 to 3.
    for (int i = 0; i < 12; ++i)
        pontos.push_back({QStringLiteral("P\\M%1\\p%2").arg(i / 4).arg(i), i % 4 == 0, i == 4 ? 9 : i / 4 + 1, i / 4 + 1,
                          i == 0 ? QStringLiteral("3,14") : QString()});
    const QString nome = b.rota(pontos);
    TRotaAberta r(b.base());
    ASSERT_TRUE(r.AbreRota(nome));
    EXPECT_EQ(r.Contagem().Texto(), QStringLiteral("3/12"));
    EXPECT_EQ(r.Contagem().Percentual(), 25);
    EXPECT_EQ(no(r, "P\\M0\\p0 (3,14 mm/s RMS)")->data(PapelImagemRota).toInt(), 20);
    EXPECT_EQ(ImagemDoItem(no(r, "P\\M1\\p4")), ImagemLido);  // "Alarme" 9
    EXPECT_EQ(ImagemDoItem(no(r, "P\\M2\\p8")), 22);
    // p9 has "Alarme" 3 like p8 but is unread, and an unread point shows no image whatever its
    // alarm.
    EXPECT_EQ(ImagemDoItem(no(r, "P\\M2\\p9")), -1);
    // One entry per point, not per machine.
    EXPECT_EQ(r.DirListaMaquinas().size(), 12);
    // A fresh log: 2 x 2 with the route's name in its header.
    EXPECT_EQ(r.Log().RowCount(), 2);
    EXPECT_EQ(r.Log().Celula(0, 1).Texto, QStringLiteral("ROTA1.ROTA8"));

    // A route that cannot be read leaves the open one as it is.
    QString erro;
    EXPECT_FALSE(r.AbreRota(b.caminho(QStringLiteral("nenhuma.ROTA8")), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(teste::escreveArquivo(b.caminho(QStringLiteral("ruim.ROTA8")), "[{"));
    EXPECT_FALSE(r.AbreRota(b.caminho(QStringLiteral("ruim.ROTA8"))));
    // Name and count still belong to the first route, so AbreRota must not give up the old state
    // before the new document has been read.
    EXPECT_EQ(r.NomeArquivoRota(), nome);
    EXPECT_EQ(r.Contagem().Total, 12);

    // Reset: no images, nothing read, values kept.
    ASSERT_TRUE(r.Zera());
    EXPECT_EQ(r.Contagem().Texto(), QStringLiteral("0/12"));
    for (const QStandardItem* it : ItensEmOrdem(r.Arvore()))
        EXPECT_EQ(ImagemDoItem(it), -1);
    EXPECT_NE(no(r, "P\\M0\\p0 (3,14 mm/s RMS)"), nullptr);
    // Taken from the document, since the tree alone would not show that the reset was saved.
    const auto depois = b.pontos(nome);
    EXPECT_EQ(depois[0].Valor, QStringLiteral("3,14"));
    for (const TPontoRota& p : depois)
        EXPECT_FALSE(p.Lido);

    // With no points: an empty count.
    const QString vazia = b.rota({}, QStringLiteral("VAZIA.ROTA8"));
    ASSERT_TRUE(r.AbreRota(vazia));
    EXPECT_EQ(r.Contagem().Texto(), QString());
    // A total of 0 gives 0 percent rather than a division by zero.
    EXPECT_EQ(r.Contagem().Percentual(), 0);
}

TEST(RotaAberta, MovingAMachineRenumbersTheDocumentWithoutReorderingIt)
{
    BaseRota b;
    const QString nome = b.rota(teste::rotaAB());
    TRotaAberta r(b.base());
    ASSERT_TRUE(r.AbreRota(nome));
    // B goes ahead of A, so the machines swap numbers. The points of a machine share its number:
    // a1 and a2 get 2, b1 gets 1, while the document keeps the order a1, a2, b1.
    ASSERT_TRUE(r.Move(no(r, "Planta\\B"), true));
    const auto p = b.pontos(nome);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].Arquivo, QStringLiteral("Planta\\A\\a1"));
    EXPECT_EQ(p[0].Index, 2);
    EXPECT_EQ(p[1].Index, 2);
    EXPECT_EQ(p[2].Arquivo, QStringLiteral("Planta\\B\\b1"));
    EXPECT_EQ(p[2].Index, 1);
    // The list holds folders too: Planta, B, b1. Index 2 is therefore the first point.
    EXPECT_EQ(ItensEmOrdem(r.Arvore())[2]->text(), QStringLiteral("b1"));

    // A document that cannot be written: the tree goes back, the document stays.
    PastaSemEscrita trava(QFileInfo(nome).absolutePath());
    if (!trava.ativa())
        GTEST_SKIP() << "this system writes into read-only folders";
    const QByteArray antes = leArquivo(nome);
    QString erro;
    EXPECT_FALSE(r.Move(no(r, "Planta\\A"), true, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(leArquivo(nome), antes);
    EXPECT_EQ(ItensEmOrdem(r.Arvore())[2]->text(), QStringLiteral("b1"));
    // The machine number held by the tree item has to go back as well, or a later save would write
    // the order that failed.
    EXPECT_EQ(RotaDoItem(no(r, "Planta\\A\\a1"))->MachineNumber, 2);
}

TEST(RotaAberta, JustifyingAMachineMarksItsPointsReadWithoutAlarm)
{
    BaseRota b;
    auto pontos = teste::rotaAB();
    pontos[0].Alarme = 3;  // unread: an old alarm state goes too
    const QString nome = b.rota(pontos);
    TRotaAberta r(b.base());
    ASSERT_TRUE(r.AbreRota(nome));
    QStandardItem* a2 = no(r, "Planta\\A\\a2");
    // Given a folder, Justifica marks the points below it and returns them in tree order.
    const auto marcados = r.Justifica(no(r, "Planta\\A"));
    EXPECT_EQ(marcados, (QList<QStandardItem*>{no(r, "Planta\\A\\a1"), a2}));
    const auto p = b.pontos(nome);
    for (int i : {0, 1}) {
        EXPECT_TRUE(p[size_t(i)].Lido);
        EXPECT_EQ(p[size_t(i)].Alarme, 0);
        EXPECT_EQ(ImagemDoItem(marcados[i]), ImagemLido);
    }
    EXPECT_FALSE(p[2].Lido);
    // Justified points are read but not counted, because their "Alarme" is 0. The count does not
    // go by the image: the point with "Alarme" 9 in the first test has this same image and was
    // counted.
    EXPECT_EQ(r.Contagem().Lidos, 0);
    // The search leaves the current machine and lands on the first point of the next one; after
    // the last machine it wraps round to the first.
    EXPECT_EQ(ProximaMaquina(r.Arvore(), a2), no(r, "Planta\\B\\b1"));
    EXPECT_EQ(ProximaMaquina(r.Arvore(), no(r, "Planta\\B\\b1")), no(r, "Planta\\A\\a1"));

    // Declared after b, so it is destroyed before the route's folder is.
    PastaSemEscrita trava(QFileInfo(nome).absolutePath());
    if (!trava.ativa())
        GTEST_SKIP() << "this system writes into read-only folders";
    QString erro;
    // An empty list is how Justifica reports failure; b1 then keeps its empty image.
    EXPECT_TRUE(r.Justifica(no(r, "Planta\\B\\b1"), &erro).isEmpty());
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(ImagemDoItem(no(r, "Planta\\B\\b1")), -1);
    EXPECT_FALSE(r.Zera());
    EXPECT_EQ(ImagemDoItem(a2), ImagemLido);
}

// Starts each test with the route of machines A and B open and a1 as the current point. Comma and
// two decimals are fixed, so 3.14159 is written as "3,14".
class AtualizacaoRota : public ::testing::Test {
protected:
    AtualizacaoRota() : m_fmt(QLatin1Char(',')), m_decimais(2) {}
    // This stands here and not in the constructor because ASSERT_TRUE returns from the function,
    // which a constructor does not allow.
    void SetUp() override
    {
        nome = b.rota(teste::rotaAB());
        r.setBase(b.base());
        ASSERT_TRUE(r.AbreRota(nome));
        r.setPontoAtual(no(r, "Planta\\A\\a1"));
    }
    static TLeituraRota leitura(int alarme, float valor, bool todos = true)
    {
        TLeituraRota l;
        l.AlgumLido = true;
        l.TodosSalvos = todos;
        l.Alarme = alarme;
        l.Valor = valor;
        l.Data = 45358.5;
        if (alarme >= 2)
            l.Bandas.push_back({QStringLiteral("Mancal V Global"), QStringLiteral("3,14 (mm/s)"), 20 + alarme - 1});
        return l;
    }
    FormatSettingsScope m_fmt;
    teste::DecimaisScope m_decimais;
    BaseRota b;
    QString nome;
    TRotaAberta r;
};

TEST_F(AtualizacaoRota, MarksThePointReadWithAlarmAndValueInDocumentTreeAndLog)
{
    EXPECT_FALSE(r.PerguntaSubstituir());
    ASSERT_EQ(r.AtualizaAposSalvar(leitura(3, 3.14159f)), TResultadoRota::Atualizada);
    auto p = b.pontos(nome);
    EXPECT_TRUE(p[0].Lido);
    EXPECT_EQ(p[0].Alarme, 3);
    EXPECT_EQ(p[0].Valor, QStringLiteral("3,14"));
    QStandardItem* a1 = r.PontoAtual();
    EXPECT_EQ(a1->text(), QStringLiteral("a1 (3,14 mm/s RMS)"));
    EXPECT_EQ(ImagemDoItem(a1), 22);
    EXPECT_EQ(r.Contagem().Texto(), QStringLiteral("1/3"));
    TLogRota log;
    ASSERT_EQ(log.Carrega(NomeLogRota(nome)), TLogRota::TCarga::Lido);
    // The log on disk must equal the one in memory, so the update also saved it.
    EXPECT_EQ(log, r.Log());
    EXPECT_EQ(log.RowCount(), 6);  // header, empty, point, reading, alarm, band
    EXPECT_TRUE(pastaOculta(NomeLogRota(nome)));

    // Read with an alarm: the next save asks; a second value replaces the caption's suffix.
    EXPECT_TRUE(r.PerguntaSubstituir());
    // The same point is read again, so the count stays at 1/3. The tree item is changed in place,
    // which keeps the pointer a1 valid.
    ASSERT_EQ(r.AtualizaAposSalvar(leitura(1, 2.5f)), TResultadoRota::Atualizada);
    EXPECT_EQ(a1->text(), QStringLiteral("a1 (2,50 mm/s RMS)"));
    EXPECT_EQ(ImagemDoItem(a1), 20);
    EXPECT_EQ(r.Contagem().Texto(), QStringLiteral("1/3"));

    // No velocity tab: the formatted 0. A frame not saved: unread, image 19, not counted.
    r.setPontoAtual(no(r, "Planta\\A\\a2"));
    ASSERT_EQ(r.AtualizaAposSalvar(leitura(2, 0, false)), TResultadoRota::Atualizada);
    p = b.pontos(nome);
    EXPECT_FALSE(p[1].Lido);
    EXPECT_EQ(p[1].Alarme, 2);
    EXPECT_EQ(p[1].Valor, QStringLiteral("0,00"));
    EXPECT_EQ(ImagemDoItem(r.PontoAtual()), ImagemLido);
    EXPECT_EQ(r.Contagem().Lidos, 1);

    // A justified point (read, "Alarme" 0) asks nothing.
    r.setPontoAtual(no(r, "Planta\\B\\b1"));
    r.Justifica(r.PontoAtual());
    EXPECT_FALSE(r.PerguntaSubstituir());
}

TEST_F(AtualizacaoRota, LeavesTheRouteAloneWithoutAReadingOrAPoint)
{
    const QByteArray antes = leArquivo(nome);
    TLeituraRota nada = leitura(0, 0);
    nada.AlgumLido = false;
    EXPECT_EQ(r.AtualizaAposSalvar(nada), TResultadoRota::Inalterada);
    // A machine folder is no point, so a reading cannot be booked on it.
    r.setPontoAtual(no(r, "Planta\\A"));
    EXPECT_EQ(r.AtualizaAposSalvar(leitura(1, 1)), TResultadoRota::Inalterada);
    r.setPontoAtual(nullptr);
    EXPECT_EQ(r.AtualizaAposSalvar(leitura(1, 1)), TResultadoRota::Inalterada);
    EXPECT_EQ(leArquivo(nome), antes);
    EXPECT_FALSE(QFile::exists(NomeLogRota(nome)));

    // The point is the one the runner opened: its configuration, found with any case.
    r.setPontoAtual(no(r, "Planta\\A\\a1"));
    // The file is created with a lower-case extension to show that case does not matter; another
    // point's file or an empty path does not match.
    ASSERT_TRUE(teste::escreveArquivo(b.caminho(QStringLiteral("Planta/A/a1.cfg9")), "{}"));
    EXPECT_TRUE(r.EhConfigDoPontoAtual(b.caminho(QStringLiteral("Planta/A/a1.cfg9"))));
    EXPECT_FALSE(r.EhConfigDoPontoAtual(b.caminho(QStringLiteral("Planta/A/a2.CFG9"))));
    EXPECT_FALSE(r.EhConfigDoPontoAtual(QString()));

    // Closing forgets the point.
    r.Fecha();
    EXPECT_EQ(r.PontoAtual(), nullptr);
    EXPECT_EQ(r.Contagem().Total, 0);
}

TEST_F(AtualizacaoRota, ReportsARouteOrLogThatCannotBeWritten)
{
    // The log's name taken by a folder: the route is updated, the log reported.
    ASSERT_TRUE(QDir().mkpath(NomeLogRota(nome)));
    QString erro;
    // The route is updated even though the log fails, so the reading stays in document and tree
    // and only the log is reported.
    EXPECT_EQ(r.AtualizaAposSalvar(leitura(1, 1), &erro), TResultadoRota::ErroLog);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(b.pontos(nome)[0].Lido);
    EXPECT_EQ(ImagemDoItem(r.PontoAtual()), 20);
    // Has to happen while the folder is still writable. It also frees the log's name, so the next
    // failure comes from the route alone.
    ASSERT_TRUE(QDir(NomeLogRota(nome)).removeRecursively());

    PastaSemEscrita trava(QFileInfo(nome).absolutePath());
    if (!trava.ativa())
        GTEST_SKIP() << "this system writes into read-only folders";
    const QByteArray antes = leArquivo(nome);
    r.setPontoAtual(no(r, "Planta\\A\\a2"));
    // Emptied so that the log's error text cannot satisfy the next check.
    erro.clear();
    EXPECT_EQ(r.AtualizaAposSalvar(leitura(3, 2), &erro), TResultadoRota::ErroRota);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(leArquivo(nome), antes);
    EXPECT_EQ(r.PontoAtual()->text(), QStringLiteral("a2"));
    EXPECT_EQ(ImagemDoItem(r.PontoAtual()), -1);
    // Still the reading of a1 from the first part; the failed one adds nothing.
    EXPECT_EQ(r.Contagem().Lidos, 1);
}

} // namespace
} // namespace koru
