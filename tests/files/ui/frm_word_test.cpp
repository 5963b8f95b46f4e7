// The "Word" window over a template in a temporary folder, a real signal frame and real charts;
// the document read back with libzip.
#include "files/ui/FrmWord.h"

#include "files/ui/IPrincipalWord.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "support/ArquivosTeste.h"
#include "support/Docx.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace koru;
using namespace koru::teste;

namespace {

struct PrincipalWordFake final : IPrincipalWord {
    TPrincipalDados principal;
    TCanalDados canal;
    TFrameSinal frame{&canal, &principal};
    ChartWidget espectro, tempo, tendencia;
    bool temAba = true;
    QString docs, fotos;
    int seguras = 0, maiorSegura = 0, soltas = 0;

    PrincipalWordFake()
    {
        for (ChartWidget* c : {&espectro, &tempo, &tendencia}) {
            c->resize(600, 300);
            c->model().addSeries(std::vector<float>{1, 3, 2, 5, 4}, 0, 1);
        }
    }
    QString DirIniDocs() const override { return docs; }
    void SetDirIniDocs(const QString& p) override { docs = p; }
    QString DirIniFotos() const override { return fotos; }
    void SetDirIniFotos(const QString& p) override { fotos = p; }
    AbaWord AbaAtiva() const override
    {
        if (!temAba)
            return {};
        return {&frame, &espectro, &tempo, &tendencia};
    }
    void SeguraExternos(bool s) override
    {
        seguras += s ? 1 : -1;
        maiorSegura = std::max(maiorSegura, seguras);
    }
    void SoltaBotaoWord() override { ++soltas; }
};

struct Janela {
    QTemporaryDir dir;
    QString modelo = dir.filePath("Modelo.docx");
    PrincipalWordFake p;
    TFrmWord w{p};
    QStringList abertos;
    QString foto;  // the photo dialog's answer

    Janela()
    {
        criaModeloDocx(modelo, {"Relatório", "Cliente"});
        w.dialogoModelo = [this](const QString&) { return modelo; };
        w.dialogoFoto = [this](const QString&) { return foto; };
        w.abridor = [this](const QString& c) {
            abertos << c;
            return true;
        };
        w.relogio = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)); };
        w.MostraPonto("M1", "P1", "V 1kHz 4k");
        p.frame.AlarmeFrame = 2;
        p.frame.Norma.Index = 2;
        w.EditDiagnostico->setText("Desbalanceamento");
        w.EditRecomenda->setText("Balancear rotor");
    }
    QString documento() const { return dir.filePath("Modelo_240310_090000.docx"); }
    void envia()
    {
        if (!w.BtnEnviaRelatorio->isEnabled())
            w.BtnRelatorio->click();
        w.BtnEnviaRelatorio->click();
    }
};

} // namespace

// No option: after the template's paragraphs the point table, the status table and a page
// break, labels bold; the buttons follow the template's state and the folder is remembered.
TEST(FrmWord, PointAndStatusWithNoOption)
{
    ScriptedMessages msgs;
    Janela j;
    EXPECT_TRUE(j.w.BtnRelatorio->isEnabled());
    EXPECT_FALSE(j.w.BtnEnviaRelatorio->isEnabled());
    EXPECT_FALSE(j.w.BtnFimRelWord->isEnabled());
    j.w.BtnRelatorio->click();
    EXPECT_FALSE(j.w.BtnRelatorio->isEnabled());
    EXPECT_TRUE(j.w.BtnEnviaRelatorio->isEnabled());
    EXPECT_TRUE(j.w.BtnFimRelWord->isEnabled());
    EXPECT_EQ(j.p.docs, j.dir.path());
    j.w.BtnEnviaRelatorio->click();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.last().toStdString();
    EXPECT_EQ(j.p.maiorSegura, 1);
    EXPECT_EQ(j.p.seguras, 0);

    const LeituraDocx d = leDocx(j.documento());
    ASSERT_TRUE(d.valido);
    EXPECT_EQ(d.textos, (QStringList{"Relatório", "Cliente", "Máquina:", "M1", "Nome do Ponto", "P1", "Tipo de Medida",
                                     "V 1kHz 4k", "STATUS", "Alarme1", "Diagnóstico", "Desbalanceamento", "Recomendação",
                                     "Balancear rotor"}));
    EXPECT_EQ(d.negritos, (QStringList{"Máquina:", "Nome do Ponto", "Tipo de Medida", "STATUS", "Diagnóstico", "Recomendação"}));
    EXPECT_EQ(d.tabelas, 2);
    EXPECT_EQ(d.quebras, 1);
    EXPECT_EQ(d.desenhos, 0);

    // A frame never evaluated is "OK"; a label arrives as typed, escaped in the file.
    j.p.frame.AlarmeFrame = 0;
    j.w.MostraPonto("<x>&", "P2", "E 1kHz 4k");
    j.w.BtnEnviaRelatorio->click();
    const LeituraDocx e = leDocx(j.documento());
    EXPECT_EQ(e.textos.mid(14, 2), (QStringList{"Máquina:", "<x>&"}));
    EXPECT_TRUE(e.textos.contains("OK"));
    EXPECT_EQ(e.tabelas, 4);
    EXPECT_EQ(e.quebras, 2);
}

// The photo dialog cancelled: the point's table alone, no page break.
TEST(FrmWord, PhotoCancelledWritesThePointTableOnly)
{
    ScriptedMessages msgs;
    Janela j;
    j.w.Incluir[TFrmWord::FotoMaquina]->setChecked(true);
    j.w.Incluir[TFrmWord::Espectro]->setChecked(true);
    j.envia();
    const LeituraDocx d = leDocx(j.documento());
    EXPECT_EQ(d.tabelas, 1);
    EXPECT_EQ(d.quebras, 0);
    EXPECT_EQ(d.desenhos, 0);
    EXPECT_EQ(d.textos.last(), "V 1kHz 4k");
    EXPECT_TRUE(msgs.texts().isEmpty());
    EXPECT_EQ(j.p.seguras, 0);
}

// All four pictures on a tab of another sensor: five tables and four pictures, the photo as its
// own JPEG, the charts as PNG, the spectrum's caption empty.
TEST(FrmWord, AllFourPicturesOnAnotherSensor)
{
    ScriptedMessages msgs;
    Janela j;
    QDir(j.dir.path()).mkdir("fotos");
    j.foto = j.dir.filePath("fotos/motor.jpg");
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(j.foto, "JPEG"));
    j.p.frame.Norma.Index = 3;
    for (QCheckBox* c : j.w.Incluir)
        c->setChecked(true);
    j.envia();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.last().toStdString();
    EXPECT_EQ(j.p.fotos, j.dir.filePath("fotos"));

    const LeituraDocx d = leDocx(j.documento());
    ASSERT_TRUE(d.valido);
    EXPECT_EQ(d.tabelas, 5);
    EXPECT_EQ(d.desenhos, 4);
    EXPECT_EQ(d.quebras, 1);
    ASSERT_EQ(d.midias.size(), 4);
    EXPECT_TRUE(d.midias[0].endsWith(".jpeg"));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(d.midias[i].endsWith(".png")) << d.midias[i].toStdString();
    QFile f(j.foto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(entradaDocx(j.documento(), d.midias[0].toUtf8().constData()), f.readAll());
    const QImage espectro = QImage::fromData(entradaDocx(j.documento(), d.midias[1].toUtf8().constData()));
    EXPECT_EQ(espectro.size(), QSize(600, 300));
    for (const QString& id : d.imagens)
        EXPECT_TRUE(d.relacoes.value(id).startsWith("media/"));
    EXPECT_EQ(d.tipos.value("png"), "image/png");
    EXPECT_EQ(d.tipos.value("jpeg"), "image/jpeg");
    EXPECT_FALSE(d.textos.join('|').contains("Espectro de"));
    const int tempo = d.textos.indexOf("Sinal no Tempo");
    EXPECT_GT(tempo, d.textos.indexOf("V 1kHz 4k"));
    EXPECT_GT(d.textos.indexOf("Curva de Tendência"), tempo);
}

// "Finalizar Relatório" hands the document to the opener; a failing opener says where the
// document is. An unreadable template is reported and leaves the buttons as they were.
TEST(FrmWord, FinishingAndFailures)
{
    ScriptedMessages msgs;
    Janela j;
    j.envia();
    j.w.BtnFimRelWord->click();
    EXPECT_EQ(j.abertos, QStringList{j.documento()});
    EXPECT_TRUE(j.w.BtnRelatorio->isEnabled());
    EXPECT_FALSE(j.w.BtnEnviaRelatorio->isEnabled());
    EXPECT_FALSE(j.w.BtnFimRelWord->isEnabled());
    EXPECT_TRUE(msgs.texts().isEmpty());

    j.w.abridor = [](const QString&) { return false; };
    j.w.relogio = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 30)); };
    j.w.BtnRelatorio->click();
    j.w.BtnFimRelWord->click();
    ASSERT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(msgs.last().startsWith("O Word não está instalado"));
    EXPECT_TRUE(msgs.last().contains(j.dir.filePath("Modelo_240310_093000.docx")));

    msgs.clear();
    j.modelo = j.dir.filePath("ruim.docx");
    ASSERT_TRUE(escreveArquivo(j.modelo, "nada"));
    j.w.BtnRelatorio->click();
    ASSERT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(msgs.last().startsWith("Não foi possível ler o arquivo"));
    EXPECT_TRUE(j.w.BtnRelatorio->isEnabled());
    EXPECT_FALSE(j.w.BtnEnviaRelatorio->isEnabled());

    // No active tab: the point table and the page break; no chart, no status.
    j.modelo = j.dir.filePath("Modelo.docx");
    j.w.relogio = [] { return QDateTime(QDate(2024, 3, 10), QTime(10, 0)); };
    j.p.temAba = false;
    j.w.Incluir[TFrmWord::Espectro]->setChecked(true);
    j.envia();
    const LeituraDocx d = leDocx(j.dir.filePath("Modelo_240310_100000.docx"));
    EXPECT_EQ(d.tabelas, 1);
    EXPECT_EQ(d.quebras, 1);
    EXPECT_EQ(d.desenhos, 0);

    // The close box hides the window and raises the main window's button.
    j.w.show();
    QCloseEvent fecha;
    QApplication::sendEvent(&j.w, &fecha);
    EXPECT_FALSE(j.w.isVisible());
    EXPECT_EQ(j.p.soltas, 1);
}

// The lists: typing into the empty last row adds another; moving to a row puts its text in the
// edit box; the lists are written as one-column CSV, read in either encoding, and a list that
// could not be read is never written over.
TEST(FrmWord, Lists)
{
    ScriptedMessages msgs;
    Janela j;
    QTemporaryDir config;
    const QString diag = config.filePath("Diagnostico.txt"), rec = config.filePath("Recomenda.txt");
    ASSERT_TRUE(escreveArquivo(diag, "Desbalanceamento\r\n"));
    ASSERT_TRUE(escreveArquivo(rec, "Ventila\xE7\xE3o\r\n\"Trocar, alinhar\"\r\n\r\n"));
    j.w.CarregaListas(config.path());

    QTableWidget* g = j.w.GridWordDiag;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), "Desbalanceamento");
    auto digita = [g](int linha, const QString& texto) { g->model()->setData(g->model()->index(linha, 0), texto); };
    digita(1, "Folga");
    ASSERT_EQ(g->rowCount(), 3);
    digita(0, "Desbalanceamento");  // an edit of a row that is not the last adds nothing
    EXPECT_EQ(g->rowCount(), 3);
    g->setCurrentCell(1, 0);
    EXPECT_EQ(j.w.EditDiagnostico->text(), "Folga");

    QTableWidget* r = j.w.GridWordRecomenda;
    ASSERT_EQ(r->rowCount(), 3);
    EXPECT_EQ(r->item(0, 0)->text(), "Ventilação");
    EXPECT_EQ(r->item(1, 0)->text(), "Trocar, alinhar");
    r->setCurrentCell(1, 0);
    EXPECT_EQ(j.w.EditRecomenda->text(), "Trocar, alinhar");

    QString erro;
    ASSERT_TRUE(j.w.GravaListas(config.path(), &erro)) << erro.toStdString();
    ASSERT_TRUE(QFileInfo(diag).isReadable());
    EXPECT_EQ(leArquivo(diag), QByteArray("Desbalanceamento\r\nFolga\r\n\r\n"));
    ASSERT_TRUE(QFileInfo(rec).isReadable());
    EXPECT_EQ(leArquivo(rec), QByteArray("Ventila\xC3\xA7\xC3\xA3o\r\n\"Trocar, alinhar\"\r\n\r\n"));

    // A list file that does not read (a folder of that name here) keeps its place.
    QTemporaryDir outra;
    QDir(outra.path()).mkdir("Recomenda.txt");
    TFrmWord w2(j.p);
    w2.CarregaListas(outra.path());
    EXPECT_EQ(w2.GridWordRecomenda->rowCount(), 1);
    EXPECT_FALSE(w2.GravaListas(outra.path(), &erro));
    EXPECT_TRUE(erro.contains("Recomenda.txt"));
    EXPECT_TRUE(QFileInfo(outra.filePath("Recomenda.txt")).isDir());
    EXPECT_TRUE(QFileInfo::exists(outra.filePath("Diagnostico.txt")));
}

// Pictures of the window as the user finds it, a template open and lists filled, in each
// language (KORU_SCREENSHOT is the files' stem).
TEST(FrmWord, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    ScriptedMessages msgs;
    Janela j;
    QTemporaryDir config;
    ASSERT_TRUE(escreveArquivo(config.filePath("Diagnostico.txt"),
                               "Desbalanceamento\r\nDesalinhamento angular entre motor e bomba\r\nFolga mec\xC3\xA2nica\r\n"));
    j.w.CarregaListas(config.path());
    j.w.MostraPonto("Bomba de Recalque 2", "MOTOR LA H", "V 1kHz 4k");
    j.w.Incluir[TFrmWord::Espectro]->setChecked(true);
    j.w.BtnRelatorio->click();
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    for (const char* lingua : {"pt", "en", "es"}) {
        setLanguage(QString::fromLatin1(lingua));
        j.w.Traduz();
        j.w.show();
        QTest::qWait(200);
        j.w.grab().save(destino + QStringLiteral("_word_%1.png").arg(QLatin1String(lingua)));
    }
    setLanguage(QStringLiteral("pt"));
}
