// The files window's reports over a small plant: the run from the output buttons into the grid
// and the spreadsheet files, the period check, the cancel, the opener that fails, the
// statistics, and the finished grid saved, and printed to a PDF read back by pdftotext.
#include "files/ui/FrmArquivos.h"

#include "../RelatorioTeste.h"
#include "PrincipalArquivosFake.h"
#include "files/GradeRelatorio.h"
#include "files/ui/ImpressaoRelatorio.h"
#include "platform/JsonDoc.h"
#include "platform/PlanilhaOds.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/ListaImagens.h"
#include "support/Catalogo.h"
#include "support/MenuTeste.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace koru;
using namespace koru::teste;

namespace {

// What a program (pdftotext, pdfinfo) prints.
QString saidaDe(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(20000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page's width over its height, as pdfinfo says them.
double larguraSobreAltura(const QString& pdf)
{
    const QString info = saidaDe("pdfinfo", {pdf});
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
    EXPECT_TRUE(m.hasMatch()) << info.toStdString();
    return m.hasMatch() ? m.captured(1).toDouble() / m.captured(2).toDouble() : 0;
}

struct RelatorioJanela : ::testing::Test, PlantaRelatorio {
    ScriptedMessages msgs;
    PrincipalFake p;
    QTemporaryDir planilhas;
    QStringList abertos;
    bool abridorFalha = false;
    std::unique_ptr<TFrmArquivos> j;

    RelatorioJanela()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        setLanguage("pt");
        definePastaPlanilhas(planilhas.path());
        p.base = arvore.base + QLatin1Char('/');
        j = std::make_unique<TFrmArquivos>(p, &p.principal);
        j->SetDiretorioBase(p.base);
        j->Abridor = [this](const QString& c) {
            abertos << c;
            return !abridorFalha;
        };
        // The fixture's period, every kind box and the alarm levels.
        j->PickerInicio->setDateTime(numeroParaDataHora(Inicio));
        j->PickerFim->setDateTime(numeroParaDataHora(Fim));
        j->CheckBoxIncluiNiveis->setChecked(true);
    }
    ~RelatorioJanela() override
    {
        j.reset();
        definePastaPlanilhas(QString());
    }

    void roda(int tipo, QToolButton* botao = nullptr)
    {
        j->cmbxReport->setCurrentIndex(tipo);
        j->CheckBoxIncluiNiveis->setChecked(true);
        (botao ? botao : j->BtnVerAbaixo)->click();
    }

    const GradeRelatorio& grade() const { return j->Grade(); }

    // The buttons, captions and pickers as they are between runs.
    void esperaOcioso() const
    {
        for (QToolButton* b : {j->BtnVerAbaixo, j->btnExpExcel, j->BtnExpCalc}) {
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        }
        EXPECT_EQ(j->BtnVerAbaixo->text(), "Vizualizar Abaixo");
        EXPECT_EQ(j->btnExpExcel->text(), "Exportar para Excel");
        EXPECT_EQ(j->BtnExpCalc->text(), "Exportar para Calc");
        EXPECT_TRUE(j->PickerInicio->isEnabled());
        EXPECT_EQ(j->StatusPaneStatus->text(), "Pronto");
    }

    QStringList rotulosGrafico() const
    {
        QStringList r;
        for (int s = 1; s <= 4; ++s)
            r << j->RChartCresce->model().label(s).caption;
        return r;
    }

    // A second machine, M2, like M1.
    void segundaMaquina()
    {
        for (const QString& f : arvore.fotografia().keys())
            if (f.startsWith("Planta/M1/"))
                arvore.escreve(QString(f).replace("Planta/M1/", "Planta/M2/").replace("M1.CFG9", "M2.CFG9"),
                               arvore.le(f));
    }
};

} // namespace

TEST_F(RelatorioJanela, Padrao3NaGradeComFonteCaminhoOcultoETotais)
{
    p.fonte = QFont(QStringLiteral("DejaVu Sans"), 13);
    roda(2);
    esperaOcioso();
    EXPECT_EQ(grade().textoLinha(0), "10/03/2024 a 12/03/2024");
    EXPECT_EQ(grade().textoLinha(5), "Ponto | Valor | Unidade | Alarme 1 | Alarme 2 | Freq. Princ. (Hz) | Amplitude (%RMS)");
    EXPECT_EQ(grade().textoLinha(6), "P1 | 3,20 | mm/s | 2,80(RMS); 8,00(Pico); 1,00(1X) |  | 29,75 | 91%");
    EXPECT_EQ(grade().textoLinha(8), "P2 | 25,00 | m/s2 | 20,00(Pico) |  | 59,50 | 80%");
    EXPECT_EQ(j->TipoGrade(), 2);
    EXPECT_EQ(j->StatusPaneLidos->text(), "Arquivos Lidos= 3  Arquivos com Erros= 0");
    EXPECT_EQ(p.maiorSegura, 1);  // outside requests held while it ran
    EXPECT_EQ(p.seguras, 0);

    // The view: the preferences' font, the path column hidden, colours, and every text column
    // wide enough for its longest text.
    const QTableView* v = j->GridRelatorio;
    EXPECT_EQ(v->font().pointSize(), 13);
    EXPECT_EQ(v->font().family(), "DejaVu Sans");
    EXPECT_TRUE(v->isColumnHidden(7));
    EXPECT_EQ(v->model()->index(6, 7).data().toString(), "Planta\\M1\\M1.CFG9");
    EXPECT_EQ(v->model()->index(6, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    const QFontMetrics fm(v->font());
    for (int c = 0; c < 7; ++c)
        for (int r = 1; r < grade().linhas(); ++r)
            EXPECT_GT(v->columnWidth(c), fm.horizontalAdvance(grade().texto(c, r))) << c << " " << r;
    EXPECT_EQ(v->columnSpan(0, 0), 7);  // the title runs across the line
    EXPECT_FALSE(j->AreaRelatorio->isHidden());
    EXPECT_FALSE(j->PanelTopRight->isHidden());

    // The configuration was brought up to date on the way.
    JsonDoc cfg;
    ASSERT_TRUE(cfg.load(arvore.caminho("Planta/M1/M1.CFG9")));
    EXPECT_EQ(cfg.string("NomeConfig"), "Planta\\M1\\M1.CFG9");

    // "Só Máquinas Alarmadas" leaves the envelope line out.
    j->CheckBoxSoMaqAla->setChecked(true);
    j->BtnVerAbaixo->click();
    EXPECT_EQ(grade().textoLinha(7), "P2 | 25,00 | m/s2 | 20,00(Pico) |  | 59,50 | 80%");
}

TEST_F(RelatorioJanela, Padrao2ComImagensEPadrao1ComEstatisticas)
{
    roda(1);
    EXPECT_EQ(grade().textoLinha(6), "P1 | 3,20 | 1,20");
    const QAbstractItemModel* m = j->GridRelatorio->model();
    const auto imagem = [&](int r, int c) { return m->index(r, c).data(Qt::DecorationRole).value<QIcon>(); };
    EXPECT_EQ(imagem(6, 1).cacheKey(), ImagemPequena(21).cacheKey());
    EXPECT_EQ(imagem(6, 2).cacheKey(), ImagemPequena(20).cacheKey());
    EXPECT_EQ(imagem(5, 1).cacheKey(), ImagemPequena(6).cacheKey());
    EXPECT_TRUE(imagem(6, 0).isNull());
    EXPECT_EQ(rotulosGrafico(), (QStringList{"0%", "100%", "0%", "0%"}));
    EXPECT_TRUE(j->GridRelatorio->isColumnHidden(4));

    roda(0);
    EXPECT_EQ(grade().linhas(), 32);
    EXPECT_EQ(grade().textoLinha(11), "11/03/2024 15:00:00 | 3,20 | 9,10 |  | 1,50");
    EXPECT_EQ(m->index(11, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    EXPECT_EQ(m->index(10, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(rotulosGrafico(), (QStringList{"33%", "66%", "0%", "0%"}));
    EXPECT_EQ(j->LabelMaquLidas->text(), "Máquinas no Diretório = 3");
    EXPECT_EQ(j->LabelPontoOK->text(), "Máquinas OK = 1");
    EXPECT_EQ(j->LabelAlarm1->text(), "Alarme 1 = 2");
    EXPECT_EQ(j->LabelAlarm2->text(), "Alarme 2 = 0");
    EXPECT_EQ(j->LabelSemAlarmeDef->text(), "Sem Alarme Definido = 0");
    // Two bars stand (green and yellow), each a front face over its receding side.
    const auto& itens = j->RChartCresce->model().items();
    EXPECT_GT(itens.size(), 2u);
    EXPECT_EQ(itens.back().fill, QColor(255, 255, 0));

    // A screening kind clears the chart and keeps the labels as they were.
    roda(4);
    EXPECT_EQ(j->RChartCresce->model().items().size(), 0u);
    EXPECT_FALSE(j->RChartCresce->model().label(1).visible());
    EXPECT_EQ(j->LabelMaquLidas->text(), "Máquinas no Diretório = 3");
    EXPECT_EQ(j->TipoGrade(), 4);
}

TEST_F(RelatorioJanela, PeriodoInvertidoOcupadoEListaVazia)
{
    const QByteArray antes = arvore.le("Planta/M1/M1.CFG9");
    j->PickerFim->setDateTime(numeroParaDataHora(Inicio - 1));
    roda(2);
    EXPECT_EQ(msgs.texts(), QStringList{"Defina o periodo para o relatório"});
    EXPECT_FALSE(j->BtnVerAbaixo->isChecked());
    EXPECT_EQ(arvore.le("Planta/M1/M1.CFG9"), antes);  // no walk
    EXPECT_TRUE(j->AreaRelatorio->isHidden());

    // An outside-driven run holds the program: no report starts.
    msgs.clear();
    j->PickerFim->setDateTime(numeroParaDataHora(Fim));
    p.ocupado = true;
    roda(2);
    EXPECT_EQ(msgs.texts(), QStringList{"Aguarde o fim da operação em andamento"});
    EXPECT_FALSE(j->BtnVerAbaixo->isChecked());
    EXPECT_EQ(arvore.le("Planta/M1/M1.CFG9"), antes);
    p.ocupado = false;

    // The route list chosen but empty: nothing walked, the totals at zero.
    j->RdBtnUsarLista->setChecked(true);
    roda(2);
    EXPECT_EQ(j->StatusPaneLidos->text(), "Arquivos Lidos= 0  Arquivos com Erros= 0");
    EXPECT_EQ(arvore.le("Planta/M1/M1.CFG9"), antes);
    // A line leading out of the base is passed over.
    j->SetListaRelatorio({QStringLiteral("..\\x\\"), QStringLiteral("Planta\\M1\\")});
    roda(2);
    EXPECT_EQ(j->StatusPaneLidos->text(), "Arquivos Lidos= 3  Arquivos com Erros= 0");
}

TEST_F(RelatorioJanela, CancelarParaOPasseio)
{
    segundaMaquina();
    const QByteArray m2 = arvore.le("Planta/M2/M2.CFG9");
    // "Cancelar" clicked while the window lets events through after the first configuration.
    for (QToolButton* alvo : {j->BtnVerAbaixo, j->btnExpExcel}) {
        QTimer::singleShot(0, j.get(), [&, alvo] {
            EXPECT_EQ(alvo->text(), "Cancelar");
            EXPECT_FALSE((alvo == j->BtnVerAbaixo ? j->btnExpExcel : j->BtnVerAbaixo)->isEnabled());
            alvo->click();
        });
        roda(2, alvo);
        esperaOcioso();
        EXPECT_EQ(j->StatusPaneLidos->text(), "Arquivos Lidos= 0  Arquivos com Erros= 0");
        EXPECT_EQ(rotulosGrafico(), (QStringList{"0%", "0%", "0%", "0%"}));
        EXPECT_EQ(arvore.le("Planta/M2/M2.CFG9"), m2);  // M2 was never reached
    }
    // The grid keeps M1's lines, untidied; the workbook was still written with them, and opened.
    EXPECT_EQ(grade().textoLinha(7), "P1 | 3,20 | mm/s | 2,80(RMS); 8,00(Pico); 1,00(1X) |  | 29,75 | 91%");
    for (int r = 0; r < grade().linhas(); ++r)
        EXPECT_NE(grade().texto(0, r), "M2");
    ASSERT_EQ(abertos.size(), 1);
    PastaTrabalho pasta;
    ASSERT_TRUE(leXlsx(abertos[0], pasta));
    EXPECT_EQ(pasta.celula(0, 7, 2)->texto, "3,20");
    EXPECT_EQ(pasta.celula(0, 4, 1)->texto, "M1");
    EXPECT_EQ(pasta.celula(0, 13, 1), nullptr);
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(RelatorioJanela, PlanilhasAbertasOuOCaminhoDito)
{
    roda(2);
    const int linhasGrade = grade().linhas();
    struct Caso { QToolButton* botao; bool falha; const char* mensagem; };
    for (const Caso c : {Caso{j->btnExpExcel, false, nullptr}, Caso{j->BtnExpCalc, false, nullptr},
                         Caso{j->btnExpExcel, true, "Verifique se o Excel está instalado"},
                         Caso{j->BtnExpCalc, true, "Verifique se o OpenOffice Calc está instalado"}}) {
        abertos.clear();
        msgs.clear();
        abridorFalha = c.falha;
        roda(2, c.botao);
        esperaOcioso();
        ASSERT_EQ(abertos.size(), 1);
        PastaTrabalho pasta;
        const bool ods = c.botao == j->BtnExpCalc;
        ASSERT_TRUE(ods ? leOds(abertos[0], pasta) : leXlsx(abertos[0], pasta));
        EXPECT_EQ(pasta.celula(0, 1, 1)->texto, "10/03/2024 a 12/03/2024");
        EXPECT_EQ(pasta.celula(0, ods ? 7 : 6, 1)->texto, "Ponto");
        EXPECT_EQ(pasta.celula(0, ods ? 10 : 9, 7)->texto, "80%");
        if (c.falha)
            EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.mensagem) + "\n" + abertos[0]});
        else
            EXPECT_TRUE(msgs.texts().isEmpty());
        EXPECT_EQ(grade().linhas(), linhasGrade);  // the grid keeps the last grid report
        EXPECT_EQ(j->TipoGrade(), 2);
    }
}

TEST_F(RelatorioJanela, GradeSalvaEImpressa)
{
    roda(2);
    const QTemporaryDir saida;
    QStringList pedidos;
    QString escolha;
    j->EscolheArquivoSalvar = [&](const QString& filtro, const QString& sufixo) {
        pedidos << filtro + "|" + sufixo;
        return escolha;
    };
    escolha = saida.filePath("relatorio");  // the suffix is added
    j->ButtonSalvaExcel->click();
    PastaTrabalho pasta;
    ASSERT_TRUE(leXlsx(saida.filePath("relatorio.xlsx"), pasta));
    EXPECT_EQ(pasta.celula(0, 7, 1)->texto, "P1");
    escolha = saida.filePath("relatorio.html");
    j->ButtonSalvaHtml->click();
    EXPECT_TRUE(QFile(escolha).exists());
    EXPECT_EQ(pedidos, (QStringList{"Arquivos Excel (*.xlsx)|xlsx", "Arquivos html (*.html)|html"}));
    // A save into a folder that is not there: said, not claimed.
    escolha = saida.filePath("nao/r.html");
    j->ButtonSalvaHtml->click();
    EXPECT_EQ(msgs.texts().size(), 1);
    escolha.clear();  // cancelled
    j->ButtonSalvaHtml->click();
    EXPECT_EQ(msgs.texts().size(), 1);

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = saida.filePath("relatorio.pdf");
    j->ConfirmaImpressao = [&](QPrinter& impressora) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        return true;
    };
    j->ButtonImprimir->click();
    const QString lido = saidaDe("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(lido.contains("RELATÓRIO DE MEDIDAS DE VIBRAÇÕES - KORU OSTRELIN")) << lido.toStdString();
    EXPECT_TRUE(lido.contains("10/03/2024 a 12/03/2024"));
    EXPECT_TRUE(lido.contains("29,75"));
    const QRegularExpression pagina("\\b1\\s*/\\s*1\\b"), hora("\\d\\d:\\d\\d:\\d\\d");
    EXPECT_TRUE(lido.contains(pagina)) << lido.toStdString();
    EXPECT_TRUE(lido.contains(hora));
    EXPECT_FALSE(lido.contains("M1.CFG9"));  // the path column stays the grid's own
    EXPECT_GT(larguraSobreAltura(pdf), 1.0);  // landscape

    // Portrait, without time, date or page numbers.
    j->RdBtnRetrato->setChecked(true);
    for (QCheckBox* c : {j->ChkBoxPaginas, j->ChkBoxHora, j->ChkBoxData})
        c->setChecked(false);
    j->ButtonImprimir->click();
    EXPECT_LT(larguraSobreAltura(pdf), 1.0);
    const QString retrato = saidaDe("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(retrato.contains("KORU OSTRELIN"));
    EXPECT_FALSE(retrato.contains(pagina));
    EXPECT_FALSE(retrato.contains(hora));
    EXPECT_FALSE(retrato.contains(QDate::currentDate().toString("dd/MM/yyyy")));
}

// Docked in the narrowest dock, the report's tool bar keeps every button within reach: the one
// cut off ("Impressão", which shows the print panel) is in its "»" list.
TEST_F(RelatorioJanela, AnaliseEstreitaAlcancaABarraDoRelatorio)
{
    roda(2);
    p.principal.setCentralWidget(new QWidget);
    p.principal.resize(1000, 700);
    p.principal.show();
    j->show();
    j->btn_Modo_Analise->click();
    QApplication::processEvents();
    p.principal.resizeDocks({p.dock}, {200}, Qt::Horizontal);
    ASSERT_TRUE(ate([&] { return j->ButtonPanelPrint->isHidden(); }));
    noLacoPrincipal([&] {
        ASSERT_TRUE(escolheNoExcedente(j->ToolBarPrintRel, "Impressão"));
        EXPECT_TRUE(ate([&] { return !j->PanelPrintRel->isHidden(); }));
    });
    EXPECT_TRUE(j->ButtonPanelPrint->isChecked());
    j->btn_Modo_Analise->click();
}

// Report lines followed by the mouse and the keyboard: only lines naming a configuration file,
// the question about unsaved changes, and nothing while the program is busy.
TEST_F(RelatorioJanela, LinhaSeguidaAbreSuaConfiguracao)
{
    segundaMaquina();
    roda(2);
    const QString m1 = QDir::cleanPath(arvore.caminho("Planta/M1/M1.CFG9"));
    const QString m2 = QDir::cleanPath(arvore.caminho("Planta/M2/M2.CFG9"));
    int l1 = -1, l2 = -1;
    for (int l = grade().linhas() - 1; l > 0; --l) {
        if (grade().caminhoLinha(l) == "Planta\\M1\\M1.CFG9")
            l1 = l;
        else if (grade().caminhoLinha(l) == "Planta\\M2\\M2.CFG9")
            l2 = l;
    }
    ASSERT_GT(l1, 0);
    ASSERT_GT(l2, l1 + 1);
    QTableView* g = j->GridRelatorio;
    p.principal.show();
    j->show();
    j->findChild<QSplitter*>("SplitterRelatorio")->setSizes({100, 500});
    const auto ponto = [g](int l, int c) {
        g->scrollTo(g->model()->index(l, c));
        return g->visualRect(g->model()->index(l, c)).center();
    };
    // As the mouse does it: a click, then the second press (a double click) and its release.
    const auto duploClique = [&](int l, int c) {
        const QPoint em = ponto(l, c);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, em);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, em);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, em);
    };
    msgs.clear();

    // The point's column, a heading line (no configuration): nothing. A click only selects.
    duploClique(l1, 0);
    duploClique(l1 - 2, 1);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto(l1, 1));
    EXPECT_TRUE(p.abertas.isEmpty());
    // No channel window open: opened without a question.
    duploClique(l1, 1);
    EXPECT_EQ(p.abertas, QStringList{m1});
    EXPECT_TRUE(msgs.texts().isEmpty());

    // Changes to keep: a save that did not happen opens nothing; one that did, then the line.
    p.mudou = true;
    msgs.answer(Resposta::Sim);
    duploClique(l2, 1);
    EXPECT_EQ(msgs.texts(), QStringList{"Salvar as Alterações?"});
    EXPECT_EQ(p.salvamentos, 1);
    EXPECT_EQ(p.abertas.size(), 1);
    p.salva = true;
    msgs.answer(Resposta::Sim);
    duploClique(l2, 1);
    EXPECT_EQ(p.salvamentos, 2);
    EXPECT_EQ(p.abertas.last(), m2);
    EXPECT_EQ(p.maiorSegura, 1);
    EXPECT_EQ(p.seguras, 0);
    EXPECT_FALSE(j->TarefaRodando());

    // Busy: opening a configuration says nothing, another operation is named.
    msgs.clear();
    p.abrindo = true;
    duploClique(l1, 1);
    EXPECT_TRUE(msgs.texts().isEmpty());
    p.abrindo = false;
    p.ocupado = true;
    duploClique(l1, 1);
    EXPECT_EQ(msgs.last(), QStringLiteral("Aguarde o fim da operação em andamento"));
    p.ocupado = false;
    EXPECT_EQ(p.abertas.size(), 2);

    // The analysis mode: a click follows, and so does a move to another line (the open
    // configuration is not opened again); a configuration no longer there is not followed.
    j->btn_Modo_Analise->click();
    j->findChild<QSplitter*>("SplitterRelatorio")->setSizes({100, 500});
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto(l1, 1));
    EXPECT_EQ(p.abertas.last(), m1);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->currentIndex().row(), l1 + 1);
    EXPECT_EQ(p.abertas.size(), 3);
    g->setCurrentIndex(g->model()->index(l2, 1));
    EXPECT_EQ(p.abertas.last(), m2);
    QFile::remove(m1);
    g->setCurrentIndex(g->model()->index(l1, 1));
    EXPECT_EQ(p.abertas.size(), 4);
    j->btn_Modo_Analise->click();
}

TEST_F(RelatorioJanela, TextosNosCatalogos)
{
    QList<QObject*> objetos = j->AreaRelatorio->findChildren<QObject*>();
    objetos << j->PanelTopRight->findChildren<QObject*>();
    QStringList fontes = fontesDeTexto(objetos);
    fontes << "Cancelar" << "Criando Relatório" << "Limpado Relatório" << "Pronto" << "Arquivos com Erros"
           << "Máquinas no Diretório" << "Alarme" << "Máquinas OK" << "Sem Alarme Definido"
           << "RELATÓRIO DE MEDIDAS DE VIBRAÇÕES" << "Arquivos" << "Defina o periodo para o relatório";
    for (const char* lingua : {"en", "es"}) {
        const QSet<QString> ids = idsDoCatalogo(QString::fromLatin1(lingua));
        for (const QString& f : fontes)
            EXPECT_TRUE(ids.contains(f)) << lingua << ": " << f.toStdString();
    }
}

// Pictures of the report for a person to look at (KORU_SCREENSHOT is the file names' stem):
// kinds 0, 2 and 3 in the grid with the statistics chart.
TEST_F(RelatorioJanela, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    segundaMaquina();
    // A growing history for the growth kind.
    QList<QByteArray> linhas;
    for (int i = 0; i < 8; ++i)
        linhas << linhaTendencia(QByteArray::number(45356 + i).append(",5").constData(),
                                 {QByteArray::number(1 + i * i).append(",00").constData(), "9,00"});
    arvore.escreve("Planta/M2/P1/V 1kHz 4k/V 1kHz 4k.HST9",
                   tendencia(bandas({"RMS", "Pico"}, {true, true}, {"2,80", "8,00"}, {"4,50", "12,00"}), linhas));
    j->resize(1400, 860);
    j->show();
    j->SelecionaPasta(arvore.base);
    for (int tipo : {0, 2, 3}) {
        if (tipo == 3)
            j->PickerInicio->setDateTime(numeroParaDataHora(45350));
        roda(tipo);
        QTest::qWait(300);
        EXPECT_TRUE(j->grab().save(destino + QStringLiteral("_relatorio_%1.png").arg(tipo)));
    }
    j->ButtonPanelPrint->click();
    QTest::qWait(200);
    EXPECT_TRUE(j->grab().save(destino + QStringLiteral("_relatorio_impressao.png")));
    const QString pdf = destino + QStringLiteral("_relatorio.pdf");
    j->ConfirmaImpressao = [&](QPrinter& impressora) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pdf);
        return true;
    };
    roda(0);
    j->ButtonImprimir->click();
}
