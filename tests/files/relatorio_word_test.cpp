// The word-processor report on a template in a temporary folder, read back with libzip.
#include "files/RelatorioWord.h"

#include "platform/PastaTrabalho.h"
#include "support/ArquivosTeste.h"
#include "support/Docx.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using namespace koru;
using namespace koru::teste;

namespace {

const QDateTime Agora(QDate(2024, 3, 10), QTime(9, 5, 7));

ImagemDocx png() { return {QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(32, 'p'), QSize(900, 400)}; }

struct Pasta {
    QTemporaryDir dir;
    QString modelo = dir.filePath("Relatorio.docx");
    Pasta() { criaModeloDocx(modelo, {"Relatório mensal", "Planta"}); }
};

} // namespace

// A point with no picture: after the template's paragraphs the point table, the status table
// and a page break, labels bold; the copy lies beside the template, which stays as it was.
TEST(RelatorioWord, PointAndStatusAfterTheTemplate)
{
    Pasta p;
    const QByteArray original = entradaDocx(p.modelo, "word/document.xml");
    RelatorioWord r;
    QString erro;
    ASSERT_TRUE(r.abre(p.modelo, Agora, &erro)) << erro.toStdString();
    EXPECT_EQ(r.caminho(), p.dir.filePath("Relatorio_240310_090507.docx"));
    EXPECT_EQ(leDocx(r.caminho()).textos, (QStringList{"Relatório mensal", "Planta"}));  // written at once

    r.tabelaPonto("M1", "P1", "V 1kHz 4k");
    r.tabelaStatus(2, "Desbalanceamento", "Balancear rotor");
    r.quebraPagina();
    ASSERT_TRUE(r.salva(&erro)) << erro.toStdString();

    const LeituraDocx d = leDocx(r.caminho());
    ASSERT_TRUE(d.valido);
    EXPECT_EQ(d.textos, (QStringList{"Relatório mensal", "Planta", "Máquina:", "M1", "Nome do Ponto", "P1", "Tipo de Medida",
                                     "V 1kHz 4k", "STATUS", "Alarme1", "Diagnóstico", "Desbalanceamento", "Recomendação",
                                     "Balancear rotor"}));
    EXPECT_EQ(d.negritos, (QStringList{"Máquina:", "Nome do Ponto", "Tipo de Medida", "STATUS", "Diagnóstico", "Recomendação"}));
    EXPECT_EQ(d.blocos, (QStringList{"p", "p", "tbl", "p", "tbl", "quebra", "sectPr"}));
    EXPECT_EQ(d.desenhos, 0);
    EXPECT_EQ(entradaDocx(p.modelo, "word/document.xml"), original);

    // A second report opened in the same second takes a name of its own.
    RelatorioWord outro;
    ASSERT_TRUE(outro.abre(p.modelo, Agora, &erro)) << erro.toStdString();
    EXPECT_EQ(outro.caminho(), p.dir.filePath("Relatorio_240310_090507 (2).docx"));
}

TEST(RelatorioWord, StatusAndCaptions)
{
    const std::vector<std::pair<int, const char*>> status = {{0, "OK"}, {1, "OK"}, {2, "Alarme1"}, {3, "Alarme2"}};
    for (const auto& [alarme, texto] : status)
        EXPECT_EQ(RelatorioWord::textoStatus(uint8_t(alarme)), QString::fromUtf8(texto)) << alarme;
    const std::vector<std::pair<int, const char*>> legendas = {
        {0, "Espectro de Envelope"}, {1, "Espectro de Aceleração"}, {2, "Espectro de Velocidade"}, {3, ""}};
    for (const auto& [norma, texto] : legendas)
        EXPECT_EQ(RelatorioWord::legendaEspectro(norma), QString::fromUtf8(texto)) << norma;
}

// Charts go into two-row tables with their caption below; a photo stands on its own; a picture
// of another kind adds nothing.
TEST(RelatorioWord, PicturesAndTheirTables)
{
    Pasta p;
    RelatorioWord r;
    ASSERT_TRUE(r.abre(p.modelo, Agora));
    r.tabelaPonto("M1", "P1", "X 1kHz 4k");
    EXPECT_TRUE(r.foto({QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(16, 'j'), QSize(640, 480)}));
    EXPECT_TRUE(r.grafico(png(), RelatorioWord::legendaEspectro(3)));
    EXPECT_TRUE(r.grafico(png(), "Sinal no Tempo"));
    EXPECT_FALSE(r.grafico({QByteArray("BM"), QSize(10, 10)}, "Curva de Tendência"));
    r.tabelaStatus(0, "", "");
    r.quebraPagina();
    ASSERT_TRUE(r.salva());
    const LeituraDocx d = leDocx(r.caminho());
    EXPECT_EQ(d.blocos, (QStringList{"p", "p", "tbl", "p", "p", "tbl", "p", "tbl", "p", "tbl", "quebra", "sectPr"}));
    EXPECT_EQ(d.desenhos, 3);
    EXPECT_EQ(d.midias.size(), 3);
    EXPECT_TRUE(d.textos.contains("Sinal no Tempo"));
    EXPECT_FALSE(d.textos.contains("Curva de Tendência"));
    EXPECT_TRUE(d.textos.contains("OK"));
}

// An unreadable template is reported as such and writes nothing; a template in a folder that
// takes no file has its copy in the private folder.
TEST(RelatorioWord, UnreadableTemplateAndReadOnlyFolder)
{
    Pasta p;
    const QString falso = p.dir.filePath("Falso.docx");
    ASSERT_TRUE(escreveArquivo(falso, "texto"));
    RelatorioWord r;
    QString erro;
    EXPECT_FALSE(r.abre(falso, Agora, &erro));
    EXPECT_TRUE(erro.startsWith("Não foi possível ler o arquivo")) << erro.toStdString();
    EXPECT_FALSE(r.aberto());
    EXPECT_FALSE(r.salva());
    EXPECT_EQ(QDir(p.dir.path()).entryList(QDir::Files), (QStringList{"Falso.docx", "Relatorio.docx"}));

    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder takes files from root";
    QTemporaryDir privada;
    definePastaPlanilhas(privada.path());
    QFile::setPermissions(p.dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool aberto = r.abre(p.modelo, Agora, &erro);
    QFile::setPermissions(p.dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    definePastaPlanilhas({});
    ASSERT_TRUE(aberto) << erro.toStdString();
    EXPECT_EQ(r.caminho(), privada.filePath("Relatorio_240310_090507.docx"));
    r.tabelaPonto("M1", "P1", "V");
    ASSERT_TRUE(r.salva());
    EXPECT_EQ(leDocx(r.caminho()).tabelas, 1);
}
