/*
 * Runs the window that joins one template and one result into a printed page. A choice in either
 * list leads to CarregaModelo, which reads the template into m_modelo, makes the edits for its
 * fields, reads the result into m_relatorio and derives m_variaveis from it. The preview and the
 * PDF both draw from m_modelo and m_variaveis, so these must be up to date before updatePreview is
 * called. m_temRelatorio tells whether they hold a report, and the drawing and the buttons that
 * need one depend on it. The lists refill when a watched folder changes, without reloading the
 * report.
 */
#include "balancing/ui/FrmRelatorioBal.h"

#include "balancing/ui/DialogoArquivo.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace koru {

namespace {

// The full path of a list item's file.
constexpr int PapelCaminho = Qt::UserRole;

// The values are the item positions in cmbxZoom: a change of order here needs the same change in
// the list the constructor fills.
enum Zoom { Z25, Z50, Z75, Z100, TodaPagina, LarguraPagina };

} // namespace

// The controls come first, then the connections, then the folders from the host, since FormShow
// and mostraEstado use nearly everything made before them. The host is used without a null test,
// so a real one must be given.
TFrmRelatorioBal::TFrmRelatorioBal(std::unique_ptr<IHostRelatorio> host, QWidget* parent)
    : QWidget(parent, Qt::Window), m_host(std::move(host))
{
    defineTexto(this, "Relatório");
    resize(1000, 700);

    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 0);

    // ---- "Arquivo": the two folders and their lists
    grpArquivo = new QGroupBox(this);
    defineTexto(grpArquivo, "Arquivo");
    auto* la = new QVBoxLayout(grpArquivo);
    // Takes the member pointers by reference, so one body makes the edit, button and list of
    // either folder and stores them in the right members.
    auto pasta = [&](QLineEdit*& edit, QToolButton*& botao, QTreeWidget*& lista) {
        auto* linha = new QHBoxLayout;
        edit = new QLineEdit(grpArquivo);
        botao = new QToolButton(grpArquivo);
        botao->setText(QStringLiteral("..."));
        linha->addWidget(edit);
        linha->addWidget(botao);
        la->addLayout(linha);
        lista = new QTreeWidget(grpArquivo);
        lista->setColumnCount(1);
        lista->setRootIsDecorated(false);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        la->addWidget(lista, 1);
    };
    pasta(DirectoryModeloRelatorio, btnPastaModelos, lstvwRelatorio);
    pasta(DirectoryDadosBal, btnPastaDados, lstvwDados);
    esquerda->addWidget(grpArquivo, 1);

    // ---- "Dados Adicionais": one edit per additional field of the template
    grpDadosAdicionais = new QGroupBox(this);
    defineTexto(grpDadosAdicionais, "Dados Adicionais");
    auto* ld = new QVBoxLayout(grpDadosAdicionais);
    auto* rolagem = new QScrollArea(grpDadosAdicionais);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* campos = new QWidget(rolagem);
    m_formCampos = new QFormLayout(campos);
    m_formCampos->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(campos);
    ld->addWidget(rolagem, 1);
    btnSalvarDados = new QPushButton(grpDadosAdicionais);
    btnAbrirDados = new QPushButton(grpDadosAdicionais);
    defineTexto(btnSalvarDados, "Salvar dados adicionais");
    defineTexto(btnAbrirDados, "Abrir dados adicionais");
    ld->addWidget(btnSalvarDados);
    ld->addWidget(btnAbrirDados);
    esquerda->addWidget(grpDadosAdicionais, 1);
    grpArquivo->setMinimumWidth(320);

    // ---- Tool bar and preview
    auto* direita = new QVBoxLayout;
    raiz->addLayout(direita, 1);
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto botao = [&](const char* texto, const char* dica) {
        auto* b = new QToolButton(barra);
        defineTexto(b, texto);
        if (dica)
            defineDica(b, dica);
        barra->addWidget(b);
        return b;
    };
    tlbtnGeraRelatorio = botao("Relatório", "Gerar Relatório");
    TlbtnReDo = botao("Remontar Relatório", nullptr);
    tlbtnEditarRelatorio = botao("Editar Relatório", nullptr);
    barra->addSeparator();
    cmbxZoom = new QComboBox(barra);
    for (const char* z : {"25%", "50%", "75%", "100%", "", ""})
        cmbxZoom->addItem(QString::fromLatin1(z));
    cmbxZoom->setCurrentIndex(TodaPagina);
    // As wide as its words in the language of the moment.
    cmbxZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    barra->addWidget(cmbxZoom);
    direita->addWidget(barra);

    grpPreview = new QGroupBox(this);
    defineTexto(grpPreview, "Preview");
    auto* pilha = new QStackedLayout(grpPreview);
    // The preview widget only borrows this printer, so the window owns it and makes it first. With
    // the PDF format no installed printer is needed to lay out the pages.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    frxPreview = new QPrintPreviewWidget(m_printer.get(), grpPreview);
    lblSemRelatorio = new QLabel(grpPreview);
    defineTexto(lblSemRelatorio, "Escolha um modelo e um arquivo de dados.");
    lblSemRelatorio->setAlignment(Qt::AlignCenter);
    pilha->addWidget(lblSemRelatorio);
    pilha->addWidget(frxPreview);
    direita->addWidget(grpPreview, 1);

    m_vigia = new QFileSystemWatcher(this);

    connect(frxPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { desenha(p); });
    // editingFinished also comes when the focus merely leaves the field. Comparing cleaned paths
    // ignores that case and spellings of the same folder, such as "/dados/" for "/dados", so the
    // host is told only of a real change.
    connect(DirectoryModeloRelatorio, &QLineEdit::editingFinished, this, [this] {
        if (QDir::cleanPath(DirectoryModeloRelatorio->text()) != QDir::cleanPath(m_pastaModelos))
            DirectoryModeloRelatorioChange(DirectoryModeloRelatorio->text());
    });
    connect(DirectoryDadosBal, &QLineEdit::editingFinished, this, [this] {
        if (QDir::cleanPath(DirectoryDadosBal->text()) != QDir::cleanPath(m_pastaDados))
            DirectoryDadosBalChange(DirectoryDadosBal->text());
    });
    // The method to call is a parameter, so both browse buttons share this code. A cancelled
    // dialog gives an empty path and leaves the folder as it was.
    const auto procura = [this](QLineEdit* edit, void (TFrmRelatorioBal::*muda)(const QString&)) {
        const QString p = QFileDialog::getExistingDirectory(this, QString(), edit->text(), QFileDialog::DontUseNativeDialog);
        if (!p.isEmpty())
            (this->*muda)(p);
    };
    connect(btnPastaModelos, &QToolButton::clicked, this,
            [this, procura] { procura(DirectoryModeloRelatorio, &TFrmRelatorioBal::DirectoryModeloRelatorioChange); });
    connect(btnPastaDados, &QToolButton::clicked, this,
            [this, procura] { procura(DirectoryDadosBal, &TFrmRelatorioBal::DirectoryDadosBalChange); });
    // Refilling a list clears it and selects an item again, which also emits this signal. Without
    // the m_preenchendo test each refresh of the folder would load the report again and throw away
    // what was typed in the additional fields.
    connect(lstvwRelatorio, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_preenchendo && lstvwRelatorio->currentItem())
            EscolheModelo(lstvwRelatorio->currentItem()->data(0, PapelCaminho).toString());
    });
    connect(lstvwDados, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_preenchendo && lstvwDados->currentItem())
            EscolheDados(lstvwDados->currentItem()->data(0, PapelCaminho).toString());
    });
    // Only the lists are refilled here; the report on show stays even when its own file is the one
    // that changed.
    connect(m_vigia, &QFileSystemWatcher::directoryChanged, this, [this] { FormShow(); });
    connect(tlbtnGeraRelatorio, &QToolButton::clicked, this, &TFrmRelatorioBal::tlbtnGeraRelatorioClick);
    connect(TlbtnReDo, &QToolButton::clicked, this, &TFrmRelatorioBal::TlbtnReDoClick);
    connect(tlbtnEditarRelatorio, &QToolButton::clicked, this, &TFrmRelatorioBal::tlbtnEditarRelatorioClick);
    // activated comes only from a choice made by the user, so code that sets the index must call
    // cmbxZoomChange itself if the zoom is to follow.
    connect(cmbxZoom, &QComboBox::activated, this, &TFrmRelatorioBal::cmbxZoomChange);
    connect(btnSalvarDados, &QPushButton::clicked, this, &TFrmRelatorioBal::btnSalvarDadosClick);
    connect(btnAbrirDados, &QPushButton::clicked, this, &TFrmRelatorioBal::btnAbrirDadosClick);

    // The folders, created when missing.
    m_pastaModelos = m_host->PastaModelos();
    m_pastaDados = m_host->PastaResultados();
    for (const QString& p : {m_pastaModelos, m_pastaDados})
        if (!p.isEmpty())
            QDir().mkpath(p);
    // setText does not emit editingFinished, so showing the folders here does not send them back
    // to the host.
    DirectoryModeloRelatorio->setText(QDir::toNativeSeparators(m_pastaModelos));
    DirectoryDadosBal->setText(QDir::toNativeSeparators(m_pastaDados));
    FormShow();
    mostraEstado();
    traduzListas();
}

TFrmRelatorioBal::~TFrmRelatorioBal()
{
    // The preview draws through the printer: it goes first.
    delete frxPreview;
    frxPreview = nullptr;
}

// ---- Language ------------------------------------------------------------------------------

void TFrmRelatorioBal::traduzListas()
{
    // These texts are set directly with tr_, not through defineTexto, so they are set again here
    // after each switch. The constructor calls this too, which gives the last two zoom items their
    // first words.
    lstvwRelatorio->setHeaderLabels({tr_("Modelos")});
    lstvwDados->setHeaderLabels({tr_("Arquivos")});
    // The choice stays; only the words change.
    cmbxZoom->setItemText(TodaPagina, tr_("Toda página"));
    cmbxZoom->setItemText(LarguraPagina, tr_("Largura da página"));
}

void TFrmRelatorioBal::Traduz()
{
    retraduz(this);
    traduzListas();
    // The preview's group shows the template's name while there is a report.
    mostraEstado();
}

// Files may have come or gone while the window was hidden, so each showing reads the folders
// again.
void TFrmRelatorioBal::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

// ---- Folders and lists --------------------------------------------------------------------

void TFrmRelatorioBal::FormShow()
{
    preencheLista(lstvwRelatorio, m_pastaModelos, ExtModelo, m_arqModelo);
    preencheLista(lstvwDados, m_pastaDados, ExtResultado, m_arqDados);
    vigia();
}

// Lists the folder's files and marks the chosen one without loading it. If that file is no longer
// in the folder, nothing is selected, while the choice and its report remain.
void TFrmRelatorioBal::preencheLista(QTreeWidget* lista, const QString& pasta, const QString& ext, const QString& escolhido)
{
    m_preenchendo = true;
    lista->clear();
    for (const QString& arq : ArquivosDaPasta(pasta, ext)) {
        auto* item = new QTreeWidgetItem(lista, {QFileInfo(arq).fileName()});
        item->setData(0, PapelCaminho, arq);
        // QFileInfo compares the files' locations and not the strings, so the same file reached by
        // another spelling of its path is still found.
        if (!escolhido.isEmpty() && QFileInfo(arq) == QFileInfo(escolhido)) {
            lista->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    m_preenchendo = false;
}

// Starts the watch afresh on every refresh: the folders may be others by now, and the watcher
// drops a folder that was deleted, even if it is created again later. The empty tests avoid Qt's
// warning for an empty list of paths.
void TFrmRelatorioBal::vigia()
{
    if (!m_vigia->directories().isEmpty())
        m_vigia->removePaths(m_vigia->directories());
    QStringList pastas;
    // A folder that does not exist cannot be watched, and when both settings name the same folder
    // it is added once.
    for (const QString& p : {m_pastaModelos, m_pastaDados})
        if (!p.isEmpty() && QFileInfo(p).isDir() && !pastas.contains(QDir::cleanPath(p)))
            pastas << QDir::cleanPath(p);
    if (!pastas.isEmpty())
        m_vigia->addPaths(pastas);
}

// The new folder changes the list only. A template already chosen from the old folder stays
// chosen, and its report stays in the preview.
void TFrmRelatorioBal::DirectoryModeloRelatorioChange(const QString& pasta)
{
    m_pastaModelos = QDir::fromNativeSeparators(pasta.trimmed());
    if (!m_pastaModelos.isEmpty())
        QDir().mkpath(m_pastaModelos);
    DirectoryModeloRelatorio->setText(QDir::toNativeSeparators(m_pastaModelos));
    m_host->AlteraPastaModelos(m_pastaModelos);
    FormShow();
}

void TFrmRelatorioBal::DirectoryDadosBalChange(const QString& pasta)
{
    const QString p = QDir::fromNativeSeparators(pasta.trimmed());
    if (!p.isEmpty())
        QDir().mkpath(p);
    // The preferences take it and hand it back (MostraPastaResultados).
    m_host->AlteraPastaResultados(p);
    // Shows the folder whether or not the host calls back. When it does, the second run just sets
    // the same folder and fills the same list again.
    MostraPastaResultados(p);
}

void TFrmRelatorioBal::MostraPastaResultados(const QString& pasta)
{
    m_pastaDados = QDir::fromNativeSeparators(pasta);
    DirectoryDadosBal->setText(QDir::toNativeSeparators(m_pastaDados));
    FormShow();
}

// ---- The report ---------------------------------------------------------------------------

void TFrmRelatorioBal::EscolheModelo(const QString& arquivo)
{
    // The choice is stored before loading and kept if loading fails, so choosing a result later
    // tries the same template again.
    m_arqModelo = arquivo;
    CarregaModelo();
}

void TFrmRelatorioBal::EscolheDados(const QString& arquivo)
{
    m_arqDados = arquivo;
    CarregaModelo();
}

// removeRow deletes the label and the edit of the row, so m_edits holds dead pointers until it is
// cleared. Nothing may read it between the two steps.
void TFrmRelatorioBal::limpaEdits()
{
    while (m_formCampos->rowCount() > 0)
        m_formCampos->removeRow(0);
    m_edits.clear();
}

// The order of the names is the order of m_edits, and position i stands for field i + 1 of
// m_relatorio. The form takes ownership of the label and the edit in addRow.
void TFrmRelatorioBal::criaEdits(const QStringList& nomes)
{
    limpaEdits();
    for (const QString& nome : nomes) {
        auto* rotulo = new QLabel(nome);
        rotulo->setTextFormat(Qt::PlainText);
        // The template's own field names: no language switch touches them.
        rotulo->setProperty("koruConteudo", true);
        auto* e = new QLineEdit;
        // The object name carries the field's key; nomesCampos reads it back when the result file
        // is read or written.
        e->setObjectName(nome);
        e->setMinimumWidth(120);
        m_formCampos->addRow(rotulo, e);
        m_edits << e;
    }
}

// Gives the names in the same order as textosCampos gives the texts, so that equal positions in
// the two lists belong to one field.
QStringList TFrmRelatorioBal::nomesCampos() const
{
    QStringList n;
    for (const QLineEdit* e : m_edits)
        n << e->objectName();
    return n;
}

QStringList TFrmRelatorioBal::textosCampos() const
{
    QStringList t;
    for (const QLineEdit* e : m_edits)
        t << e->text();
    return t;
}

// The report counts as absent from the first line on, so each early return leaves the placeholder
// on show. The steps depend on each other: the template gives the field names, and the result can
// be read only once these are known.
void TFrmRelatorioBal::CarregaModelo()
{
    m_temRelatorio = false;
    if (m_arqModelo.isEmpty() || m_arqDados.isEmpty()) {
        mostraEstado();
        return;
    }
    QString erro;
    TModeloRelatorio modelo;
    // Reading into a local variable leaves m_modelo untouched when the file cannot be read.
    if (!modelo.carrega(m_arqModelo, &erro)) {
        limpaEdits();
        mostraEstado();
        My_Message(erro);
        return;
    }
    m_modelo = modelo;
    // The template's additional fields: names that cannot be keys get no edit.
    const TNomesCampos nomes = FiltraNomesCampos(m_modelo.NomesDaCategoria(CategoriaDadosAdicionais), false);
    // Names past MaxCampos get no edit: with a limit of 5, a template with 7 names would show the
    // first 5.
    criaEdits(nomes.Aceitos.mid(0, TRelatorio::MaxCampos));
    if (!LeBalDados(m_arqDados, nomesCampos(), m_relatorio, &erro)) {
        limpaEdits();
        mostraEstado();
        My_Message(erro);
        return;
    }
    // Edits count from 0 and fields from 1, so the first edit shows Campo(1).
    for (int i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(m_relatorio.Campo(i + 1));
    m_variaveis = MontaVariaveis(m_relatorio);
    // Must be set before updatePreview, because desenha paints nothing while it is false. The page
    // layout is also set first, so the preview is laid out on the new template's paper.
    m_temRelatorio = true;
    m_printer->setPageLayout(LayoutDaPagina(m_modelo.Pagina));
    mostraEstado();
    frxPreview->updatePreview();
    // Applies the chosen zoom to the new page, whose size may differ from the last one; setting
    // the fit again makes it count for this page.
    cmbxZoomChange(cmbxZoom->currentIndex());

    // A template's warnings are shown once, not again for each result read into it.
    const QFileInfo info(m_arqModelo);
    // The time is part of the key, so a template saved again after an edit shows its warnings once
    // more, while another result with the same file does not.
    const QString chave = info.absoluteFilePath() + QLatin1Char('|') + info.lastModified().toString(Qt::ISODateWithMs);
    if (chave == m_modeloAvisado)
        return;
    m_modeloAvisado = chave;
    // PreencheTexto is called here only for the unknown names it collects; the filled text is
    // dropped.
    QStringList desconhecidos;
    for (const TItemModelo& it : m_modelo.Itens)
        if (it.Tipo == TipoItemModelo::Texto)
            PreencheTexto(it.Texto, m_variaveis, &desconhecidos);
    QStringList avisos;
    if (const QString m = MensagemNomesCampos(nomes); !m.isEmpty())
        avisos << m;
    if (const QString m = AvisoVariaveisDesconhecidas(desconhecidos); !m.isEmpty())
        avisos << m;
    if (!avisos.isEmpty())
        My_Message(avisos.join(QStringLiteral("\n\n")));
}

// Brings buttons, stack and caption into line with m_temRelatorio, so it has to follow every
// change of that flag. The edit button is left out and stays enabled without a report.
void TFrmRelatorioBal::mostraEstado()
{
    for (QWidget* w : {static_cast<QWidget*>(btnSalvarDados), static_cast<QWidget*>(btnAbrirDados),
                       static_cast<QWidget*>(tlbtnGeraRelatorio), static_cast<QWidget*>(TlbtnReDo)})
        w->setEnabled(m_temRelatorio);
    // The cast relies on the constructor having given grpPreview a QStackedLayout.
    static_cast<QStackedLayout*>(grpPreview->layout())->setCurrentWidget(m_temRelatorio ? static_cast<QWidget*>(frxPreview)
                                                                                        : lblSemRelatorio);
    if (!m_temRelatorio) {
        defineTexto(grpPreview, "Preview");
        // An invalid QVariant removes the property, so the caption is no longer marked as a fixed
        // name and can be translated again.
        grpPreview->setProperty("koruFixos", QVariant());
        return;
    }
    // The template's own name, alike in every language.
    const QString nome = QFileInfo(m_arqModelo).completeBaseName();
    grpPreview->setTitle(nome);
    grpPreview->setProperty("koruFixos", QStringList{nome});
}

void TFrmRelatorioBal::desenha(QPrinter* printer)
{
    if (!m_temRelatorio)
        return;
    QPainter p(printer);
    DesenhaRelatorio(p, m_modelo, m_variaveis);
}

// Takes the typed texts into m_relatorio in memory and builds the variables again, without reading
// or writing a file. Until this runs, neither the preview nor the PDF shows what was typed.
void TFrmRelatorioBal::TlbtnReDoClick()
{
    if (!m_temRelatorio)
        return;
    for (int i = 0; i < m_edits.size(); ++i)
        m_relatorio.Campo(i + 1) = m_edits[i]->text();
    m_variaveis = MontaVariaveis(m_relatorio);
    frxPreview->updatePreview();
}

void TFrmRelatorioBal::cmbxZoomChange(int indice)
{
    switch (indice) {
    case Z25: frxPreview->setZoomFactor(0.25); break;
    case Z50: frxPreview->setZoomFactor(0.5); break;
    case Z75: frxPreview->setZoomFactor(0.75); break;
    case Z100: frxPreview->setZoomFactor(1.0); break;
    case TodaPagina: frxPreview->fitInView(); break;
    case LarguraPagina: frxPreview->fitToWidth(); break;
    default: break;
    }
}

// Both kinds of file start in the results folder. Only a name to be saved gets the extension
// added; one to be opened is returned as chosen.
QString TFrmRelatorioBal::dialogo(bool salvar, const QString& ext)
{
    const bool pdf = ext == QLatin1String("pdf");
    // The additional fields go into a section of an existing result: no replacement to confirm.
    const QString arq = RespondeDialogo
                            ? RespondeDialogo(salvar, m_pastaDados, ext)
                            : DialogoArquivo(this, salvar, m_pastaDados,
                                             pdf ? tr_("Arquivo de Relatório") : tr_("Arquivo de Dados de Balanceamento"), ext, pdf);
    return salvar ? ComExtensao(arq, ext) : arq;
}

// Exports from m_modelo and m_variaveis, so the PDF matches the preview and not texts typed since
// the last rebuild. The file is opened only after it was written, and it stays on disk if opening
// fails.
void TFrmRelatorioBal::tlbtnGeraRelatorioClick()
{
    if (!m_temRelatorio)
        return;
    const QString arq = dialogo(true, QStringLiteral("pdf"));
    if (arq.isEmpty())
        return;
    QString erro;
    if (!ExportaPdf(m_modelo, m_variaveis, arq, &erro)) {
        My_Message(erro);
        return;
    }
    if (!abreParaUsuario(AbreArquivo, arq, &erro))
        My_Message(erro);
}

// Needs only a chosen path, not a loaded report, so a template that could not be loaded can still
// be sent to the editor.
void TFrmRelatorioBal::tlbtnEditarRelatorioClick() { m_host->EditaModelo(m_arqModelo); }

// Saves the texts as they stand in the edits, so a rebuild of the report is not needed first.
void TFrmRelatorioBal::btnSalvarDadosClick()
{
    if (!m_temRelatorio)
        return;
    const QString arq = dialogo(true, QStringLiteral("BalDados"));
    if (arq.isEmpty())
        return;
    QString erro;
    if (!SalvaDadosAdicionais(arq, nomesCampos(), textosCampos(), &erro))
        My_Message(erro);
}

void TFrmRelatorioBal::btnAbrirDadosClick()
{
    if (!m_temRelatorio)
        return;
    const QString arq = dialogo(false, QStringLiteral("BalDados"));
    if (arq.isEmpty())
        return;
    QStringList valores;
    QString erro;
    if (!LeDadosAdicionais(arq, nomesCampos(), &valores, &erro)) {
        My_Message(erro);
        return;
    }
    // Fills the edits only; the preview follows on the next rebuild. value(i) gives an empty text
    // if the list is shorter than the edits.
    for (int i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(valores.value(i));
}

void TFrmRelatorioBal::FormClose()
{
    // Cleared before updatePreview, so that the repaint it asks for finds no report and draws
    // nothing. The chosen paths are kept.
    m_temRelatorio = false;
    m_modelo = TModeloRelatorio();
    m_variaveis.clear();
    limpaEdits();
    mostraEstado();
    frxPreview->updatePreview();
}

} // namespace koru
