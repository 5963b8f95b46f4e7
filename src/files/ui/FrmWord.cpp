/*
 * Builds a Word report, one measurement point at a time, from a model document the user picks.
 * Opening a model puts a RelatorioWord in m_relatorio and enables sending; each send adds the
 * point's table, the ticked picture and charts and the status table, then saves. Finishing hands
 * the document's path to the opener. Beside this, two grids keep reusable diagnosis and
 * recommendation texts, loaded from and saved to a folder, and the edit box under each grid
 * supplies the text that goes into the status table. MostraPonto must have set the labels before a
 * send, since the point's table is read from them.
 */
#include "files/ui/FrmWord.h"

#include "files/ui/IPrincipalWord.h"
#include "frame/FrameSinal.h"
#include "platform/AtomicSave.h"
#include "platform/ListaCSV.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/Traducao.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

namespace {

const QString ArquivoDiagnostico = QStringLiteral("Diagnostico.txt");
const QString ArquivoRecomenda = QStringLiteral("Recomenda.txt");

QByteArray png(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    return bytes;
}

// The photo as its own file when it is a JPEG (or PNG); any other picture as PNG.
bool leFoto(const QString& arquivo, ImagemDocx& imagem, QString* erro)
{
    QByteArray bytes;
    if (!leArquivoInteiro(arquivo, bytes, erro))
        return false;
    QBuffer b(&bytes);
    // The reader looks at the content, not at the file name, and takes format and size without
    // decoding the pixels. An accepted JPEG or PNG thus enters the document byte for byte, with no
    // loss from a second compression.
    QImageReader leitor(&b);
    const QByteArray formato = leitor.format();
    const QSize tamanho = leitor.size();
    imagem = {bytes, tamanho};
    if ((formato == "jpeg" || formato == "png") && DocumentoDocx::imagemAceita(imagem))
        return true;
    // Other formats, and pictures that imagemAceita refuses, are decoded whole and encoded again
    // as PNG. On failure imagem still holds the raw bytes from above, so callers use it only when
    // the result is true.
    const QImage lida = QImage::fromData(bytes);
    if (lida.isNull()) {
        if (erro)
            *erro = tr_("Não foi possível ler o arquivo") + ' ' + QDir::toNativeSeparators(arquivo);
        return false;
    }
    imagem = {png(lida), lida.size()};
    return true;
}

// A chart as shown; one never laid out (a tab not shown yet) at a size that reads on a page.
ImagemDocx imagemGrafico(const ChartWidget& grafico)
{
    // One short side is enough to switch: 280 by 400 becomes 900 by 450, while 300 by 150 is kept.
    QSize tamanho = grafico.size();
    if (tamanho.width() < 300 || tamanho.height() < 150)
        tamanho = QSize(900, 450);
    const QImage imagem = grafico.toImage(tamanho);
    return {png(imagem), imagem.size()};
}

// An empty result means cancelled, and the callers rely on that to stop.
QString dialogoArquivo(QWidget* pai, const QString& pasta, const QString& filtro, const char* extensao)
{
    QFileDialog d(pai);
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilter(filtro);
    d.setDefaultSuffix(QString::fromLatin1(extensao));
    d.setDirectory(pasta);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

// Rows made by insertRow have no item until something is written in them, so a missing item counts
// as empty text.
QString textoLinha(const QTableWidget* grade, int linha)
{
    const QTableWidgetItem* item = grade->item(linha, 0);
    return item ? item->text() : QString();
}

} // namespace

// m_relatorio starts as an unopened report and not as null, so the send and finish handlers can
// question it without a pointer test.
TFrmWord::TFrmWord(IPrincipalWord& principal, QWidget* parent)
    : QWidget(parent, Qt::Window), m_p(principal), m_relatorio(std::make_unique<RelatorioWord>())
{
    setObjectName(QStringLiteral("TFrmWord"));
    defineTexto(this, "Word");
    auto* raiz = new QVBoxLayout(this);

    auto* ponto = new QFormLayout;
    LabelConfig = new QLabel(this);
    LabelTituloRelatorio = new QLabel(this);
    LabelNorma = new QLabel(this);
    const std::array<std::pair<const char*, QLabel*>, 3> rotulos = {
        {{"Máquina:", LabelConfig}, {"Nome do Ponto", LabelTituloRelatorio}, {"Tipo de Medida", LabelNorma}}};
    for (const auto& [fonte, valor] : rotulos) {
        // Names are data: as plain text, a name holding something like <b> is shown as written and
        // not taken as markup.
        valor->setTextFormat(Qt::PlainText);
        valor->setProperty("koruConteudo", true);  // the point's own names
        auto* rotulo = new QLabel(this);
        defineTexto(rotulo, fonte);
        ponto->addRow(rotulo, valor);
    }
    raiz->addLayout(ponto);

    auto* botoes = new QHBoxLayout;
    BtnRelatorio = new QPushButton(this);
    defineTexto(BtnRelatorio, "Abrir Modelo Word");
    BtnEnviaRelatorio = new QPushButton(this);
    defineTexto(BtnEnviaRelatorio, "Enviar dados");
    BtnFimRelWord = new QPushButton(this);
    defineTexto(BtnFimRelWord, "Finalizar Relatório");
    for (QPushButton* b : {BtnRelatorio, BtnEnviaRelatorio, BtnFimRelWord})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    GrupoIncluir = new QGroupBox(this);
    defineTexto(GrupoIncluir, "Incluir");
    auto* opcoes = new QGridLayout(GrupoIncluir);
    // The order matters: a box's position here is its index in Incluir, which the send handler
    // reads through FotoMaquina and Espectro + i. The layout is two by two, so index 2 lands in
    // row 1, column 0.
    const char* const nomes[] = {"Foto da Máquina", "Espectro", "Sinal no Tempo", "Curva de Tendência"};
    for (int i = 0; i < 4; ++i) {
        Incluir[i] = new QCheckBox(GrupoIncluir);
        defineTexto(Incluir[i], nomes[i]);
        opcoes->addWidget(Incluir[i], i / 2, i % 2);
    }
    raiz->addWidget(GrupoIncluir);

    auto* listas = new QHBoxLayout;
    listas->addWidget(montaLista(GridWordDiag, EditDiagnostico, "Diagnóstico"));
    listas->addWidget(montaLista(GridWordRecomenda, EditRecomenda, "Recomendações"));
    raiz->addLayout(listas, 1);

    connect(BtnRelatorio, &QPushButton::clicked, this, &TFrmWord::BtnRelatorioClick);
    connect(BtnEnviaRelatorio, &QPushButton::clicked, this, &TFrmWord::BtnEnviaRelatorioClick);
    connect(BtnFimRelWord, &QPushButton::clicked, this, &TFrmWord::BtnFimRelWordClick);
    habilita(false);
    resize(620, 520);
}

TFrmWord::~TFrmWord() = default;

// Creates one group and hands its grid and edit box back through the reference parameters, which
// are the window's members. The grid starts with one empty row to type into.
QWidget* TFrmWord::montaLista(QTableWidget*& grade, QLineEdit*& edit, const char* grupo)
{
    auto* caixa = new QGroupBox(this);
    defineTexto(caixa, grupo);
    auto* l = new QVBoxLayout(caixa);
    grade = new QTableWidget(1, 1, caixa);
    grade->horizontalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setWordWrap(true);
    edit = new QLineEdit(caixa);
    // The user's own texts.
    grade->setProperty("koruConteudo", true);
    edit->setProperty("koruConteudo", true);
    l->addWidget(grade, 1);
    l->addWidget(edit);

    // Plain pointers for the lambdas, which live on after the reference parameters are gone.
    QTableWidget* g = grade;
    QLineEdit* e = edit;
    // The edit box takes the text of the row moved to.
    connect(g, &QTableWidget::currentCellChanged, this, [g, e](int linha) {
        if (linha >= 0)
            e->setText(textoLinha(g, linha));
    });
    // Typing into the last row keeps an empty row below it to type into.
    connect(g, &QTableWidget::itemChanged, this, [g] {
        // Typing in row 0 of a one-row grid adds row 1; editing a row above an empty last one adds
        // nothing. The inserted row has no item, so it does not set off this handler again.
        if (!textoLinha(g, g->rowCount() - 1).isEmpty())
            g->insertRow(g->rowCount());
        g->resizeRowsToContents();
    });
    return caixa;
}

// The model can be opened only while no report is in progress, and sending or finishing only while
// one is.
void TFrmWord::habilita(bool aberto)
{
    BtnRelatorio->setEnabled(!aberto);
    BtnEnviaRelatorio->setEnabled(aberto);
    BtnFimRelWord->setEnabled(aberto);
}

void TFrmWord::MostraPonto(const QString& maquina, const QString& ponto, const QString& medida)
{
    LabelConfig->setText(maquina);
    LabelTituloRelatorio->setText(ponto);
    LabelNorma->setText(medida);
}

// ---- the lists ------------------------------------------------------------------------------

void TFrmWord::carregaLista(QTableWidget* grade, const QString& arquivo)
{
    // A missing file is no error: the grid stays as it is and the path is not marked, so
    // GravaListas may create the file later.
    if (!QFileInfo::exists(arquivo))
        return;
    QStringList linhas;
    if (!CarregaListaCSV(arquivo, linhas)) {
        // Remembered as an absolute path, the form GravaListas looks up, so that a file whose
        // texts never reached the grid is not overwritten with the grid's content.
        m_ilegiveis << QFileInfo(arquivo).absoluteFilePath();
        return;
    }
    // Without this block every setItem would trigger the handler that adds an empty row, and the
    // texts "a" and "b" would load as a, empty, b, empty.
    const QSignalBlocker bloqueio(grade);
    grade->setRowCount(0);
    for (const QString& texto : linhas) {
        grade->insertRow(grade->rowCount());
        grade->setItem(grade->rowCount() - 1, 0, new QTableWidgetItem(texto));
    }
    // Does by hand what the blocked handler would have done: no lines give one empty row, "a" and
    // "b" give three rows, and a list already ending in an empty text gets no second one.
    if (linhas.isEmpty() || !linhas.constLast().isEmpty())
        grade->insertRow(grade->rowCount());
    grade->resizeRowsToContents();
}

void TFrmWord::CarregaListas(const QString& pasta)
{
    // The marks belong to one load; those of an earlier folder must not hold back this one.
    m_ilegiveis.clear();
    carregaLista(GridWordRecomenda, pasta + QLatin1Char('/') + ArquivoRecomenda);
    carregaLista(GridWordDiag, pasta + QLatin1Char('/') + ArquivoDiagnostico);
}

bool TFrmWord::GravaListas(const QString& pasta, QString* erro)
{
    // Each list is handled on its own, so trouble with one does not keep the other from being
    // saved. The messages are gathered and the result is true only when there are none.
    QStringList erros;
    for (const auto& [grade, nome] : {std::pair{GridWordRecomenda, ArquivoRecomenda}, std::pair{GridWordDiag, ArquivoDiagnostico}}) {
        const QString arquivo = pasta + QLatin1Char('/') + nome;
        if (m_ilegiveis.contains(QFileInfo(arquivo).absoluteFilePath())) {
            erros << tr_("O arquivo não pôde ser lido e não foi sobrescrito:") + ' ' + QDir::toNativeSeparators(arquivo);
            continue;
        }
        QStringList linhas;
        for (int i = 0; i < grade->rowCount(); ++i)
            linhas << textoLinha(grade, i);
        QString e;
        if (!SalvaListaCSV(arquivo, linhas, &e))
            erros << e;
    }
    if (erro)
        *erro = erros.join(QLatin1Char('\n'));
    return erros.isEmpty();
}

// ---- the report -----------------------------------------------------------------------------

void TFrmWord::BtnRelatorioClick()
{
    const QString pasta = m_p.DirIniDocs();
    // dialogoModelo, when set, takes the place of the file dialog; an empty path from either means
    // cancelled.
    const QString modelo = dialogoModelo
                               ? dialogoModelo(pasta)
                               : dialogoArquivo(this, pasta, tr_("Arquivos Word") + QStringLiteral(" (*.docx)"), "docx");
    if (modelo.isEmpty())
        return;
    m_p.SetDirIniDocs(QFileInfo(modelo).absolutePath());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The model is opened in a new object that replaces m_relatorio only on success, so a failed
    // opening leaves the previous report and the buttons untouched.
    auto novo = std::make_unique<RelatorioWord>();
    QString erro;
    const bool aberto = novo->abre(modelo, relogio(), &erro);
    QApplication::restoreOverrideCursor();
    if (!aberto) {
        My_Message(erro);
        return;
    }
    m_relatorio = std::move(novo);
    habilita(true);
}

void TFrmWord::BtnEnviaRelatorioClick()
{
    if (!m_relatorio->aberto())
        return;
    // Held from before the active tab is read until the method returns, as the photo dialog runs
    // the event loop and an outside request could otherwise come in between.
    m_p.SeguraExternos(true);
    auto solta = qScopeGuard([this] { m_p.SeguraExternos(false); });
    const AbaWord aba = m_p.AbaAtiva();
    QStringList falhas;
    RelatorioWord& r = *m_relatorio;

    r.tabelaPonto(LabelConfig->text(), LabelTituloRelatorio->text(), LabelNorma->text());
    // A lambda so that cancelling the photo can leave the remaining steps with a return and still
    // reach the save below.
    auto envia = [&] {
        if (Incluir[FotoMaquina]->isChecked()) {
            const QString pasta = m_p.DirIniFotos();
            const QString foto = dialogoFoto ? dialogoFoto(pasta)
                                             : dialogoArquivo(this, pasta, tr_("fotos") + QStringLiteral(" (*.jpg)"), "jpg");
            if (foto.isEmpty())
                return;  // cancelled: the point's table alone
            m_p.SetDirIniFotos(QFileInfo(foto).absolutePath());
            ImagemDocx imagem;
            QString erro;
            // An unreadable photo is noted and the sending goes on with the charts.
            if (leFoto(foto, imagem, &erro))
                r.foto(imagem);
            else
                falhas << erro;
        }
        // Set only now, so the photo dialog above keeps its normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Same order as the boxes from Espectro on: i = 1 pairs the second of them with aba.tempo.
        // A chart the tab does not have is null and is skipped even when ticked; the spectrum's
        // caption needs the frame's norm and stays empty without a frame.
        const std::array<std::pair<const ChartWidget*, QString>, 3> graficos = {{
            {aba.espectro, aba.frame ? RelatorioWord::legendaEspectro(aba.frame->Norma.Index) : QString()},
            {aba.tempo, tr_("Sinal no Tempo")},
            {aba.tendencia, tr_("Curva de Tendência")},
        }};
        for (int i = 0; i < 3; ++i)
            if (Incluir[Espectro + i]->isChecked() && graficos[i].first)
                r.grafico(imagemGrafico(*graficos[i].first), graficos[i].second);
        if (aba.frame)
            r.tabelaStatus(aba.frame->AlarmeFrame, EditDiagnostico->text(), EditRecomenda->text());
        // Closes this point's part, so the next send begins on a new page.
        r.quebraPagina();
    };
    envia();
    // Saved after every send, so the file holds each point already sent even if the report is
    // never finished.
    QString erro;
    if (!r.salva(&erro))
        falhas << erro;
    if (!falhas.isEmpty())
        My_Message(falhas.join(QLatin1Char('\n')));
}

void TFrmWord::BtnFimRelWordClick()
{
    habilita(false);
    // Empty when the report has no file, in which case there is nothing to show.
    const QString caminho = m_relatorio->caminho();
    if (caminho.isEmpty())
        return;
    // With no opener set, or when it answers false, the message gives the path so the user can
    // still find the document.
    if (!abridor || !abridor(caminho))
        My_Message(tr_("O Word não está instalado") + QLatin1Char('\n') + QDir::toNativeSeparators(caminho));
}

void TFrmWord::Traduz() { retraduz(this); }

void TFrmWord::closeEvent(QCloseEvent* e)
{
    // The close is turned into a hide, so the lists, the edit texts and an unfinished report are
    // still there when the window is shown again. The main window is told, to release its button.
    e->ignore();
    hide();
    m_p.SoltaBotaoWord();
}

} // namespace koru
