// The files window's reports: the run from the output buttons into the grid or a spreadsheet
// file, with its cancel, the grid's view (colours, alarm images, hidden path column, columns
// sized to their contents), the statistics chart, and the grid's saves, preview and print.
#include "files/ui/FrmArquivos.h"

#include "files/AlarmeGlobal.h"
#include "files/GradeRelatorio.h"
#include "files/SaidasRelatorio.h"
#include "files/ui/ControlesArquivos.h"
#include "files/ui/ImpressaoRelatorio.h"
#include "files/ui/IPrincipalArquivos.h"
#include "files/ui/SeguraTarefa.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/ListaImagens.h"
#include "platform/ui/MenuExcedente.h"
#include "platform/ui/Traducao.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace koru {

namespace {

// The grid's images as the view's decorations.
class ImagensGrade : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Answers the decoration role from the grid's own image role and passes other roles on
    // unchanged. An identity proxy keeps rows and columns equal, so an index means the same cell
    // here and in m_grade.
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DecorationRole)
            return QIdentityProxyModel::data(i, role);
        // A negative number means no image, since 0 is a valid one. toInt turns an invalid variant
        // into 0, so the grid has to answer this role with a negative number for a cell that has
        // none.
        const int imagem = QIdentityProxyModel::data(i, GradeRelatorio::PapelImagem).toInt();
        return imagem >= 0 ? QVariant(ImagemPequena(imagem)) : QVariant();
    }
};

using controles_arquivos::caixa;
using controles_arquivos::nomeado;
using controles_arquivos::radio;

QLabel* rotuloEstatistica(QWidget* pai, const char* nome)
{
    auto* l = nomeado(new QLabel(pai), nome);
    // Plain text switches off Qt's guess at rich text, so the label shows its characters just as
    // they are.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The statistics bars: green, yellow, red, cream.
const QColor CoresBarras[] = {QColor(0, 128, 0), QColor(255, 255, 0), QColor(255, 0, 0), QColor(255, 251, 240)};

} // namespace

// ---- Layout --------------------------------------------------------------------------------------

void TFrmArquivos::montaAreaRelatorio()
{
    // The report area: the grid, with its tool bar and print panel shown by the first report.
    AreaRelatorio = nomeado(new QWidget(this), "AreaRelatorio");
    // From top to bottom: the tool bar, the print panel and the grid. Only the grid is added with
    // a stretch, so it gets the height the other two leave.
    auto* la = new QVBoxLayout(AreaRelatorio);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(0);
    ToolBarPrintRel = nomeado(new QToolBar(AreaRelatorio), "ToolBarPrintRel");
    ToolBarPrintRel->setIconSize(QSize(16, 16));
    auto botao = [this](const char* nome, const char* caption, QStyle::StandardPixmap icone) {
        auto* b = nomeado(new QToolButton(ToolBarPrintRel), nome);
        defineTexto(b, caption);
        b->setIcon(style()->standardIcon(icone));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        ToolBarPrintRel->addWidget(b);
        return b;
    };
    ButtonSalvaExcel = botao("ButtonSalvaExcel", "Salvar para planilha", QStyle::SP_DialogSaveButton);
    ButtonSalvaHtml = botao("ButtonSalvaHtml", "Salvar para HTML", QStyle::SP_DialogSaveButton);
    ButtonPanelPrint = botao("ButtonPanelPrint", "Impressão", QStyle::SP_FileDialogDetailedView);
    // The button's down state is the visibility of PanelPrintRel, through the toggled connection
    // below. Both have to start alike: the button up and the panel hidden.
    ButtonPanelPrint->setCheckable(true);
    MenuExcedente(ToolBarPrintRel);
    la->addWidget(ToolBarPrintRel);

    PanelPrintRel = nomeado(new QWidget(AreaRelatorio), "PanelPrintRel");
    auto* lp = new QHBoxLayout(PanelPrintRel);
    lp->setContentsMargins(4, 2, 4, 2);
    RdBtnPaisagem = radio(PanelPrintRel, "RdBtnPaisagem", "Paisagem");
    RdBtnRetrato = radio(PanelPrintRel, "RdBtnRetrato", "Retrato");
    RdBtnPaisagem->setChecked(true);
    ChkBoxHora = caixa(PanelPrintRel, "ChkBoxHora", "Hora", true);
    ChkBoxData = caixa(PanelPrintRel, "ChkBoxData", "Data", true);
    ChkBoxPaginas = caixa(PanelPrintRel, "ChkBoxPaginas", "Numero de Páginas", true);
    ChkBoxBorda = caixa(PanelPrintRel, "ChkBoxBorda", "Borda", true);
    ChkBoxAjusta = caixa(PanelPrintRel, "ChkBoxAjusta", "Ajustar à página", true);
    ChkBoxCentrado = caixa(PanelPrintRel, "ChkBoxCentrado", "Centrado", true);
    // The list's type is written out because the entries mix radio buttons and check boxes, from
    // which the compiler could not deduce one element type.
    for (QWidget* w : std::initializer_list<QWidget*>{RdBtnPaisagem, RdBtnRetrato, ChkBoxHora, ChkBoxData, ChkBoxPaginas,
                                                      ChkBoxBorda, ChkBoxAjusta, ChkBoxCentrado})
        lp->addWidget(w);
    ButtonPreview = nomeado(new QPushButton(PanelPrintRel), "ButtonPreview");
    ButtonImprimir = nomeado(new QPushButton(PanelPrintRel), "ButtonImprimir");
    defineTexto(ButtonPreview, "Visualizar");
    defineTexto(ButtonImprimir, "Imprimir");
    lp->addWidget(ButtonPreview);
    lp->addWidget(ButtonImprimir);
    lp->addStretch();
    PanelPrintRel->hide();
    la->addWidget(PanelPrintRel);

    m_grade = new GradeRelatorio(this);
    // The view reads the grid through this proxy, while the window's own code talks to m_grade
    // directly. The signals below are also taken from m_grade.
    auto* imagens = new ImagensGrade(this);
    imagens->setSourceModel(m_grade);
    GridRelatorio = nomeado(new QTableView(AreaRelatorio), "GridRelatorio");
    GridRelatorio->setModel(imagens);
    GridRelatorio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridRelatorio->setSelectionMode(QAbstractItemView::SingleSelection);
    GridRelatorio->horizontalHeader()->hide();
    GridRelatorio->verticalHeader()->hide();
    GridRelatorio->setWordWrap(false);
    GridRelatorio->setIconSize(QSize(16, 16));
    la->addWidget(GridRelatorio, 1);
    AreaRelatorio->hide();

    // A new grid: the path column hidden, the title across the line, the widths measured anew.
    connect(m_grade, &QAbstractItemModel::modelReset, this, [this] {
        // Spans belong to the view and not to the model, so the old title's span must be removed
        // before the new grid gets its own.
        GridRelatorio->clearSpans();
        // The last column holds the path. With 5 columns, 0 to 3 are shown and 4 is hidden; a grid
        // with a single column keeps it visible.
        const int ultima = m_grade->colunas() - 1;
        for (int c = 0; c <= ultima; ++c)
            GridRelatorio->setColumnHidden(c, c == ultima && ultima > 0);
        // With 5 columns the title in row 0 covers columns 0 to 3. With 2 columns only one is
        // visible, and there is nothing to join.
        if (ultima > 1)
            GridRelatorio->setSpan(0, 0, 1, ultima);
        // Zero widths and a mark at row 0 make the next ajustaColunas measure the whole grid.
        // Without this, the widths of the former report would remain as a lower limit.
        m_larguras.assign(size_t(m_grade->colunas()), 0);
        m_sujaDesde = 0;
    });
    // Keeps the topmost changed row, so that several changes between two measurements cost one
    // pass from there down. No width is computed here, as the signal may come for single cells.
    connect(m_grade, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& de) { m_sujaDesde = std::min(m_sujaDesde, de.row()); });
    // The measuring waits for the end of a document instead of following each cell.
    connect(m_grade, &GradeRelatorio::concluiuDocumento, this, [this] { ajustaColunas(); });

    connect(ButtonSalvaExcel, &QToolButton::clicked, this, [this] { ButtonSalvaExcelClick(); });
    connect(ButtonSalvaHtml, &QToolButton::clicked, this, [this] { ButtonSalvaHtmlClick(); });
    connect(ButtonPanelPrint, &QToolButton::toggled, PanelPrintRel, &QWidget::setVisible);
    connect(ButtonPreview, &QPushButton::clicked, this, [this] { ButtonPreviewClick(); });
    connect(ButtonImprimir, &QPushButton::clicked, this, [this] { ButtonImprimirClick(); });
}

// Fills PanelTopRight, which must exist already, with the chart over five labels. The labels stay
// empty until MostraEstatisticaRelatorio writes them.
void TFrmArquivos::montaEstatistica()
{
    auto* l = new QVBoxLayout(PanelTopRight);
    l->setContentsMargins(2, 2, 2, 2);
    RChartCresce = nomeado(new ChartWidget(PanelTopRight), "RChartCresce");
    RChartCresce->setMinimumSize(220, 160);
    // The user cannot drag or zoom the chart, so its ranges are just those set by the statistics
    // and the growth curve.
    RChartCresce->setMouseAction(ChartMouseAction::None);
    ChartModel& m = RChartCresce->model();
    m.setMargins(ChartMargins{34, 8, 8, 8});
    m.setWindowColor(Qt::white);
    m.setBackgroundColor(Qt::white);
    l->addWidget(RChartCresce, 1);
    PanelBaseEstatistica = nomeado(new QWidget(PanelTopRight), "PanelBaseEstatistica");
    auto* lb = new QGridLayout(PanelBaseEstatistica);
    lb->setContentsMargins(2, 0, 2, 0);
    LabelMaquLidas = rotuloEstatistica(PanelBaseEstatistica, "LabelMaquLidas");
    LabelPontoOK = rotuloEstatistica(PanelBaseEstatistica, "LabelPontoOK");
    LabelAlarm1 = rotuloEstatistica(PanelBaseEstatistica, "LabelAlarm1");
    LabelAlarm2 = rotuloEstatistica(PanelBaseEstatistica, "LabelAlarm2");
    LabelSemAlarmeDef = rotuloEstatistica(PanelBaseEstatistica, "LabelSemAlarmeDef");
    lb->addWidget(LabelMaquLidas, 0, 0, 1, 2);
    lb->addWidget(LabelPontoOK, 1, 0);
    lb->addWidget(LabelSemAlarmeDef, 1, 1);
    lb->addWidget(LabelAlarm1, 2, 0);
    lb->addWidget(LabelAlarm2, 2, 1);
    l->addWidget(PanelBaseEstatistica);
}

// ---- The run -------------------------------------------------------------------------------------

void TFrmArquivos::CriaRelatorioClick()
{
    // This one handler both starts and cancels, and tells the two apart by the buttons alone: one
    // down means start, none down means stop.
    QToolButton* const saidas[] = {BtnVerAbaixo, btnExpExcel, BtnExpCalc};
    QToolButton* pressionado = nullptr;
    for (QToolButton* b : saidas)
        if (b->isChecked())
            pressionado = b;
    // No button down: the cancel of the running report (or a release with none running).
    if (!pressionado) {
        // The pointer is set only while a run is on the stack. A cancel is thus a nested call, let
        // in by processEvents: it returns here, and the outer call then finds no button down and
        // goes through its own ending.
        if (m_construtor)
            m_construtor->reiniciaEstado();
        fimRelatorio();
        return;
    }

    OpcoesRelatorio o;
    // A combo box without a selection gives -1, which counts as the first report.
    o.tipo = std::max(cmbxReport->currentIndex(), 0);
    o.inicio = dataHoraParaNumero(PickerInicio->dateTime());
    o.fim = dataHoraParaNumero(PickerFim->dateTime());
    o.aceleracao = CheckBoxAcel->isChecked();
    o.velocidade = CheckBoxVel->isChecked();
    o.envelope = CheckBoxEnv->isChecked();
    o.soMaquinasAlarmadas = CheckBoxSoMaqAla->isChecked();
    o.incluiNiveis = CheckBoxIncluiNiveis->isChecked();
    // A period that starts and ends at the same moment is accepted; only an end before the start
    // is refused.
    if (o.fim < o.inicio) {
        My_Message(tr_("Defina o periodo para o relatório"));
        // setChecked emits no clicked signal, so releasing the buttons is not taken for a cancel.
        for (QToolButton* b : saidas)
            b->setChecked(false);
        return;
    }
    // Another task may forbid the start. The button then has to come up again, because a button
    // left down would look like a running report.
    if (!podeComecar()) {
        pressionado->setChecked(false);
        return;
    }
    // Held until the function returns, so it covers the reading, the tidy and the writing of the
    // spreadsheet. It needs a name: an unnamed object would be destroyed at the end of this line.
    SeguraTarefa segura(m_p, m_tarefa);

    // The pressed button is the cancel; the other two wait.
    for (QToolButton* b : saidas)
        b->setEnabled(b == pressionado);
    defineTexto(pressionado, "Cancelar");

    // Fixed once, before any events are processed: a cancel releases the button, and asking it
    // later would no longer tell which output was chosen.
    const bool naGrade = pressionado == BtnVerAbaixo;
    std::unique_ptr<RelatorioDestino> planilha;
    if (!naGrade)
        planilha = pressionado == btnExpExcel ? criaDestinoXlsx(Abridor) : criaDestinoOds(Abridor);
    // From here on the run does not care which output it writes to. planilha stays null for the
    // grid, and being declared before the builder it outlives it.
    RelatorioDestino& destino = naGrade ? static_cast<RelatorioDestino&>(*m_grade) : *planilha;
    if (naGrade) {
        GridRelatorio->setFont(m_p.FonteTabelas());
        // The row height follows the font just set: a font 16 pixels high gives rows of 22.
        // ajustaColunas measures with the same font, so the font must be in place before the first
        // line arrives.
        GridRelatorio->verticalHeader()->setDefaultSectionSize(QFontMetrics(GridRelatorio->font()).height() + 6);
        m_tipoGrade = o.tipo;
    }
    // Set for each output, whereas m_tipoGrade changes only when the grid is filled. After an
    // export the two can differ: the grid still shows the earlier report while the statistics
    // belong to the new one.
    m_tipoExecucao = o.tipo;

    ConstrutorRelatorio r(m_p.DiretorioBase(), o, destino);
    // The answer turns false when the pressed button is released. The other two are disabled
    // during the run, so they cannot keep it true.
    r.continua = [this] { return BtnVerAbaixo->isChecked() || btnExpExcel->isChecked() || BtnExpCalc->isChecked(); };
    // This is what lets the cancel click in, and also the repaints. Whatever can be clicked
    // meanwhile may therefore run inside this function.
    r.processaEventos = [] { QCoreApplication::processEvents(); };
    r.mostraPasta = [this](const QString& pasta) { StatusPaneArquivo->setText(pasta); };
    // The state is copied into the window, because the statistics are drawn from
    // m_estadoRelatorio, also when no builder exists any more.
    r.documentoConcluido = [this](const EstadoRelatorio& e) {
        m_estadoRelatorio = e;
        StatusPaneLidos->setText(TextoArquivosLidos(e.arquivosLidos));
        MostraEstatisticaRelatorio();
    };
    r.curvaCrescimento = [this](const std::vector<double>& curva) { curvaCrescimento(curva); };
    m_construtor = &r;
    // The builder is a local object, so the pointer must not outlive it. The guard is declared
    // after it and therefore runs first, on each way out of the function.
    auto solta = qScopeGuard([this] { m_construtor = nullptr; });
    r.iniciaExecucao();
    // Taken after iniciaExecucao, so the window works with the new run's figures and not with
    // those of the report before.
    m_estadoRelatorio = r.estado();
    StatusPaneStatus->setText(tr_("Criando Relatório"));
    StatusPaneLidos->setText(tr_("Arquivos") + QStringLiteral("= 0"));
    // Paints at once; update() would only queue the painting until the next round of events, after
    // the reading had begun.
    repaint();

    // The route list and the folder exclude each other. With the folder option and no folder
    // chosen nothing is read, yet the ending below still runs and frees the buttons.
    if (RdBtnUsarLista->isChecked())
        r.PreencheLista(ListaRelatorio());
    else if (!ShellListPath.isEmpty())
        r.PreencheItem(ShellListPath);

    // The tidy: no new run and no other period meanwhile.
    BtnVerAbaixo->setEnabled(false);
    PickerInicio->setEnabled(false);
    PickerFim->setEnabled(false);
    StatusPaneStatus->setText(tr_("Limpado Relatório"));
    // Skipped after a cancel, which has released the button. Disabling it above does not change
    // its checked state, so an uncancelled run still finds it down here.
    if (naGrade && BtnVerAbaixo->isChecked())
        m_grade->arrumaLinhasEmBranco([] { QCoreApplication::processEvents(); });
    // Called while m_construtor is still set, so the final figures are taken from the builder. It
    // also comes before the spreadsheet is finished, so the window shows the end of the run first.
    fimRelatorio();
    // A spreadsheet is written and opened also after a cancel, with the lines it has.
    QString erro;
    if (planilha && !planilha->conclui(&erro))
        My_Message(erro);
}

// Runs at the end of each started run and again for each cancel, so a cancelled report passes here
// twice. Each step must therefore bear repeating.
void TFrmArquivos::fimRelatorio()
{
    // Without a builder, as when a button is released with no run active, the figures of the last
    // report stay.
    if (m_construtor)
        m_estadoRelatorio = m_construtor->estado();
    for (QToolButton* b : {BtnVerAbaixo, btnExpExcel, BtnExpCalc}) {
        b->setChecked(false);
        b->setEnabled(true);
    }
    PickerInicio->setEnabled(true);
    PickerFim->setEnabled(true);
    // All three captions are restored, because any of them may have been the one changed to
    // "Cancelar".
    defineTexto(BtnVerAbaixo, "Vizualizar Abaixo");
    defineTexto(btnExpExcel, "Exportar para Excel");
    defineTexto(BtnExpCalc, "Exportar para Calc");
    StatusPaneStatus->setText(tr_("Pronto"));
    StatusPaneLidos->setText(TextoArquivosLidos(m_estadoRelatorio.arquivosLidos) + QStringLiteral("  ")
                             + tr_("Arquivos com Erros") + QStringLiteral("= ")
                             + QString::number(m_estadoRelatorio.linhasReportadas));
    m_relatorioVisto = true;
    AreaRelatorio->show();
    // The statistics panel stays hidden while btn_Modo_Analise is down, even when a report ends.
    PanelTopRight->setVisible(!btn_Modo_Analise->isChecked());
    MostraEstatisticaRelatorio();
    ajustaColunas();
}

// ---- The grid's columns --------------------------------------------------------------------------

void TFrmArquivos::ajustaColunas()
{
    // Columns sized to their contents, measuring only the lines changed since the last time
    // (a report's lines only grow while it runs); the path column stays hidden.
    const int colunas = m_grade->colunas();
    // Covers a call for a grid whose number of columns no longer fits the kept widths; the list is
    // sized again from zero.
    if (int(m_larguras.size()) != colunas)
        m_larguras.assign(size_t(colunas), 0);
    const QFontMetrics fm(GridRelatorio->font());
    // The room around a text. With a style margin of 2 it is 2 * (2 + 1) + 6 = 12 pixels.
    const int margem = 2 * (GridRelatorio->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridRelatorio) + 1) + 6;
    const int icone = GridRelatorio->iconSize().width() + 4;
    // Row 0 is left out: its title spans the columns and would stretch the first one to its full
    // length. The inner loop stops before the hidden path column.
    for (int r = std::max(m_sujaDesde, 1); r < m_grade->linhas(); ++r)
        for (int c = 0; c < colunas - 1; ++c) {
            const CelulaRelatorio& celula = m_grade->celula(c, r);
            if (celula.texto.isEmpty() && celula.imagem < 0)
                continue;
            const int w = fm.horizontalAdvance(celula.texto) + margem + (celula.imagem >= 0 ? icone : 0);
            // A width only grows until the next reset, so a column does not jump back and forth
            // during a run.
            m_larguras[size_t(c)] = std::max(m_larguras[size_t(c)], w);
        }
    // Lines appended later lie at or after this mark and are measured next time without any
    // signal. A change higher up pulls the mark back through dataChanged.
    m_sujaDesde = m_grade->linhas();
    // The title runs across the line: the last column takes what the others leave it short.
    std::vector<int> larguras(m_larguras.begin(), m_larguras.end() - 1);
    int total = 0;
    // A column gets at least 24 pixels, so one without contents can still be seen. The corrected
    // width is stored and added to the total in the same step.
    for (int& w : larguras)
        total += (w = std::max(w, 24));
    // With a title of 500 pixels, a margin of 12 and columns of 400 in total, the last one grows
    // by 112; with 600 it grows by nothing. This is done on the copy, so m_larguras keeps the
    // plain measured widths.
    if (!larguras.empty())
        larguras.back() += std::max(0, fm.horizontalAdvance(m_grade->texto(0, 0)) + margem - total);
    // Widths that did not change are not set again, which spares the view a new layout.
    for (int c = 0; c < int(larguras.size()); ++c)
        if (GridRelatorio->columnWidth(c) != larguras[size_t(c)])
            GridRelatorio->setColumnWidth(c, larguras[size_t(c)]);
}

// ---- Statistics ----------------------------------------------------------------------------------

void TFrmArquivos::MostraEstatisticaRelatorio()
{
    ChartModel& m = RChartCresce->model();
    RChartCresce->beginUpdate();
    // The guard closes the update on each way out, including the early return for the reports that
    // have no bars.
    auto fim = qScopeGuard([this] { RChartCresce->endUpdate(); });
    m.clearItems();
    m.clearLabels();
    const EstadoRelatorio& e = m_estadoRelatorio;
    // The order matches CoresBarras: green for ok, yellow for alarm 1, red for alarm 2 and cream
    // for undefined.
    const int contas[] = {e.ok, e.alarme1, e.alarme2, e.indefinido};
    // The scale is at least 50, so small counts do not fill the chart: with 12 as the largest the
    // axis ends at 55, with 120 at 132.
    const double escala = std::max({50, e.ok, e.alarme1, e.alarme2, e.indefinido});
    // The four bars are 10 wide and start at 0, 20, 40 and 60, so the last front face ends at 70.
    // The space below zero is for the percentage labels.
    m.setXRange(-10, 80);
    m.setYRange(-20, 1.1 * escala);
    // Types 0 to 2 have statistics. For the others the chart is left cleared, with its ranges set.
    if (m_tipoExecucao > 2)
        return;

    // Bars with a depth of 5% of the chart's width, receding at 30 degrees: the side and top
    // as a darker stack behind the front face.
    const QRectF area = RChartCresce->plotRect();
    const double fundoPx = std::max(4.0, 0.05 * area.width());
    // Turns pixels into chart units, as the x axis covers 90 of them. At a width of 400 the depth
    // is 20 pixels and dx is 20 * 0.866 * 90 / 400, about 3.9. The test avoids a division by zero
    // while the chart has no size.
    const double dx = area.width() > 0 ? fundoPx * std::cos(std::numbers::pi / 6) * 90.0 / area.width() : 0;
    // The same for the height, whose range runs from -20 to 1.1 * escala. At a height of 300 and a
    // scale of 50, dy is 20 * 0.5 * 75 / 300 = 2.5.
    const double dy = area.height() > 0 ? fundoPx * std::sin(std::numbers::pi / 6) * (1.1 * escala + 20) / area.height() : 0;
    const QStringList percentuais = PercentuaisEstatistica(e);
    for (int b = 0; b < 4; ++b) {
        const double x = 20.0 * b;
        if (contas[b] > 0) {
            m.setPenStyle(Qt::NoPen);
            const int passos = int(std::ceil(fundoPx));
            // Drawn from the deepest slice to the nearest, about one per pixel, so the slices join
            // into a solid side and top. A depth of 20 gives 20 steps, with f going from 1 down to
            // 0.05.
            for (int k = passos; k >= 1; --k) {
                const double f = double(k) / passos;
                m.addRect(x + f * dx, f * dy, x + 10 + f * dx, contas[b] + f * dy, CoresBarras[b].darker(140));
            }
            m.setPenStyle(Qt::SolidLine);
            m.setDataColor(Qt::black);
            m.addRect(x, 0, x + 10, contas[b], CoresBarras[b]);
        }
        ChartLabel l;
        // value() gives an empty text if the list is shorter than four. The label is also set for
        // a count of zero, where no bar is drawn.
        l.caption = percentuais.value(b);
        l.style = LabelStyle::Boxed;
        l.attachedToData = true;
        // Centred under the bar, halfway between the zero line and the bottom of the range.
        l.dataPos = QPointF(x + 5, -10);
        l.align = ChartAlign::Center;
        l.transparent = false;
        l.font.pointSize = 10;
        m.setLabel(b + 1, l);
    }
    // The bars leave black as the current colour; this puts back the blue that the growth curve
    // uses too.
    m.setDataColor(Qt::blue);
    LabelMaquLidas->setText(tr_("Máquinas no Diretório") + QStringLiteral(" = ") + QString::number(e.quantidadeMaquinas));
    LabelAlarm1->setText(tr_("Alarme") + QStringLiteral(" 1 = ") + QString::number(e.alarme1));
    LabelAlarm2->setText(tr_("Alarme") + QStringLiteral(" 2 = ") + QString::number(e.alarme2));
    LabelPontoOK->setText(tr_("Máquinas OK") + QStringLiteral(" = ") + QString::number(e.ok));
    LabelSemAlarmeDef->setText(tr_("Sem Alarme Definido") + QStringLiteral(" = ") + QString::number(e.indefinido));
}

// Draws on the same chart as the statistics, and each of the two clears it first, so the chart
// shows whichever came last.
void TFrmArquivos::curvaCrescimento(const std::vector<double>& curva)
{
    // The sampled growth curve of the band being evaluated, until the statistics clear it.
    ChartModel& m = RChartCresce->model();
    RChartCresce->beginUpdate();
    m.clearItems();
    m.clearLabels();
    m.setPenStyle(Qt::SolidLine);
    m.setDataColor(Qt::blue);
    // An empty curve still clears the chart but leaves the ranges as they were.
    if (!curva.empty()) {
        m.moveTo(0, curva.front());
        for (size_t i = 0; i < curva.size(); ++i)
            m.lineTo(double(i), curva[i]);
        // Fits the axes to the curve. MostraEstatisticaRelatorio sets its own fixed ranges again,
        // so this does not carry over to the bars.
        m.autoRange(10);
    }
    RChartCresce->endUpdate();
}

// ---- Saves, preview and print --------------------------------------------------------------------

QString TFrmArquivos::escolheArquivo(const QString& filtro, const QString& sufixo)
{
    // When EscolheArquivoSalvar is set, it answers in place of the dialog and must also return an
    // empty name for a cancel.
    QString nome = EscolheArquivoSalvar ? EscolheArquivoSalvar(filtro, sufixo)
                                        : QFileDialog::getSaveFileName(this, QString(), QString(), filtro);
    // "dados" becomes "dados.xlsx", while "dados.v2" already has a suffix and stays as it is. An
    // empty name is left empty, as the callers take it for a cancel.
    if (!nome.isEmpty() && QFileInfo(nome).suffix().isEmpty())
        nome += QLatin1Char('.') + sufixo;
    return nome;
}

void TFrmArquivos::ButtonSalvaExcelClick()
{
    const QString nome = escolheArquivo(tr_("Arquivos") + QStringLiteral(" Excel (*.xlsx)"), QStringLiteral("xlsx"));
    QString erro;
    // The empty name is tested first, so a cancel neither saves nor shows a message; a message
    // appears only when the save itself fails.
    if (!nome.isEmpty() && !SalvaGradeXlsx(*m_grade, nome, &erro))
        My_Message(erro);
}

void TFrmArquivos::ButtonSalvaHtmlClick()
{
    const QString nome = escolheArquivo(tr_("Arquivos") + QStringLiteral(" html (*.html)"), QStringLiteral("html"));
    QString erro;
    if (!nome.isEmpty() && !SalvaGradeHtml(*m_grade, nome, &erro))
        My_Message(erro);
}

OpcoesImpressao TFrmArquivos::opcoesImpressao() const
{
    OpcoesImpressao o;
    o.paisagem = RdBtnPaisagem->isChecked();
    o.hora = ChkBoxHora->isChecked();
    o.data = ChkBoxData->isChecked();
    o.paginas = ChkBoxPaginas->isChecked();
    o.borda = ChkBoxBorda->isChecked();
    o.ajusta = ChkBoxAjusta->isChecked();
    o.centrado = ChkBoxCentrado->isChecked();
    // The heading takes its size from the table font, not from an option of the print panel.
    o.tamanhoCabecalho = m_p.FonteTabelas().pointSize();
    return o;
}

void TFrmArquivos::ButtonPreviewClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    const OpcoesImpressao o = opcoesImpressao();
    ConfiguraImpressao(impressora, o);
    QPrintPreviewDialog previa(&impressora, this);
    // The preview asks for a painting whenever it needs its pages again, so the grid may be drawn
    // several times. The options are a copy from the opening, while the time is taken anew for
    // each painting.
    connect(&previa, &QPrintPreviewDialog::paintRequested, this, [this, o](QPrinter* p) {
        ImprimeGrade(*p, *m_grade, GridRelatorio->font(), o, QDateTime::currentDateTime());
    });
    // exec returns only when the preview is closed, so the local printer and the options stay
    // valid for all its paintings.
    previa.exec();
}

void TFrmArquivos::ButtonImprimirClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    // When ConfirmaImpressao is set, it replaces the print dialog: it may set up the printer, and
    // false stops the print before anything is sent.
    if (ConfirmaImpressao) {
        if (!ConfirmaImpressao(impressora))
            return;
    } else {
        QPrintDialog dialogo(&impressora, this);
        if (dialogo.exec() != QDialog::Accepted)
            return;
    }
    const OpcoesImpressao o = opcoesImpressao();
    // Applied after the confirmation, so the panel's options go to the printer that was chosen
    // there.
    ConfiguraImpressao(impressora, o);
    ImprimeGrade(impressora, *m_grade, GridRelatorio->font(), o, QDateTime::currentDateTime());
}

} // namespace koru
