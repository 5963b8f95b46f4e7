/*
 * Window that edits a table of scheduled measurements, runs it and shows its log. The agenda
 * object holds the data and the grids mirror it: an edited cell goes through editou into its row,
 * the agenda recalculates, and the row is drawn again. While the play button is down, one timer
 * advances the agenda every second and another hands queued work to the executor, which reports
 * back through callbacks set in the constructor. Edits to the table or the e-mail page clear
 * m_salvou, and play refuses to start until the agenda has been saved or loaded.
 */
#include "routes/ui/FrmAgendador.h"

#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/EmailAgenda.h"
#include "routes/EmailSenha.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QSpinBox>
#include <QStyle>
#include <QTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

// Column numbers of the agenda grid. kCabecalhos lists its titles in this same order, and nCols
// sizes both, so a new column needs a place in each.
enum Col { cAtivo, cArquivo, cPeriodo, cRpmMin, cRpmMax, cAdiar, cData, cHora, cRestante, cEstimado, cCanal, nCols };

const char* const kCabecalhos[nCols] = {"Ativo", "Arquivo", "Período", "RPM Mín.", "RPM Máx.", "Adiar",
                                        "Data", "Hora", "Restante", "Estimado", "Canal RPM"};
// The order is that of the texts put together in mostraStatus and in the copy action; the status
// grid is built with eight columns to match.
const char* const kCabecalhosStatus[] = {"Data Hora", "Monitor", "Canal", "Status", "Banda", "Nível", "Ala 1", "Ala 2"};

// The item has no owner until the caller gives it to a table with setItem. Only the editable flag
// is removed, so a fixed cell can still be selected.
QTableWidgetItem* item(const QString& t, bool editavel)
{
    auto* it = new QTableWidgetItem(t);
    if (!editavel)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// The editors of the agenda grid: a weekday list on weekly rows and the day of the month (1 to
// 31, the days the agenda reads; a month without the day runs on its last day) on monthly rows
// in "Data", a time editor in "Adiar" and in the clock rows' "Hora", a positive number in the
// speed columns. The cell takes the editor's text; the window checks it.
class EditoresAgenda final : public QStyledItemDelegate {
public:
    // The agenda is held by reference, so it must outlive the delegate. Rows are looked up when an
    // editor opens, so a changed period takes effect at the next edit.
    EditoresAgenda(const Agenda& agenda, QObject* parent) : QStyledItemDelegate(parent), m_agenda(agenda) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const int linha = indice.row();
        // A grid row beyond the agenda's rows counts as having no period, and its date cell then
        // gets no editor.
        const Periodo p = linha < m_agenda.linhas.size() ? TipoPeriodo(m_agenda.linhas[linha].periodo) : Periodo::Nenhum;
        switch (indice.column()) {
        case cData:
            if (p == Periodo::TodaSemana) {
                auto* c = new QComboBox(pai);
                // The list shows the translated day. setModelData writes that shown text into the
                // cell, and the window's editou turns it back into the stored name.
                for (const QString& d : nomesDiaSemana())
                    c->addItem(tr_(d), d);
                return c;
            }
            if (p == Periodo::TodoMes) {
                auto* n = new QSpinBox(pai);
                n->setRange(DiaMesMin, DiaMesMax);
                return n;
            }
            // For the other periods the date cannot be typed; mostraLinha makes those cells
            // read-only as well.
            return nullptr;
        case cAdiar:
        case cHora:
            // An interval may run past a day: typed as text, checked by the window.
            if (indice.column() == cHora && p == Periodo::Intervalo)
                break;
            {
                auto* t = new QTimeEdit(pai);
                t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
                return t;
            }
        case cRpmMin:
        case cRpmMax:
        case cCanal: {
            auto* n = new QSpinBox(pai);
            // Zero means "not set": at the minimum the box shows a blank, and setModelData writes
            // an empty text for it.
            n->setRange(0, indice.column() == cCanal ? 8 : 999999);
            n->setSpecialValueText(QStringLiteral(" "));
            return n;
        }
        default: break;
        }
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        const QString t = indice.data().toString();
        if (auto* c = qobject_cast<QComboBox*>(editor)) {
            // Weekdays count from 1 and list entries from 0: day 3 selects entry 2. A text that is
            // no weekday gives 0, and the resulting -1 is raised to the first entry.
            c->setCurrentIndex(std::max(0, diaDaSemana(t) - 1));
        } else if (auto* h = qobject_cast<QTimeEdit*>(editor)) {
            const qint64 s = segundosDeHora(t).value_or(0);
            // The editor holds a time of day, so longer times stop at its last second: 90000
            // seconds appear as 23:59:59. Unreadable text starts at 00:00:00.
            h->setTime(QTime(0, 0).addSecs(int(std::min<qint64>(s, 86399))));
        } else if (auto* n = qobject_cast<QSpinBox*>(editor)) {
            n->setValue(t.toInt());
        } else {
            QStyledItemDelegate::setEditorData(editor, indice);
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(editor))
            modelo->setData(indice, c->currentText());
        else if (auto* h = qobject_cast<QTimeEdit*>(editor))
            modelo->setData(indice, h->time().toString(QStringLiteral("HH:mm:ss")));
        else if (auto* n = qobject_cast<QSpinBox*>(editor))
            modelo->setData(indice, n->value() > n->minimum() || indice.column() == cData ? QString::number(n->value()) : QString());
        else
            QStyledItemDelegate::setModelData(editor, modelo, indice);
    }

private:
    const Agenda& m_agenda;
};

QIcon icone(const QWidget* w, QStyle::StandardPixmap p) { return w->style()->standardIcon(p); }

} // namespace

// Builds the window from top to bottom, then connects it. The pages must be added in the order
// table, status, e-mail, since the tab handler and Traduz address them by index. Traduz comes near
// the end because it fills the tab titles, headers and rows of widgets that must exist by then.
TfrmAgendador::TfrmAgendador(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TfrmAgendador"));
    setWindowFlags(Qt::Window);
    defineTexto(this, "Agenda de Medidas");
    // The executor works on the window's own agenda, not on a second one. It learns the time and
    // the play state through these callbacks, so both sides go by the same clock.
    m_exec = std::make_unique<ExecucaoAgenda>(m_agenda, nullptr);
    m_exec->relogio = [this] { return relogio(); };
    m_exec->rodando = [this] { return Rodando(); };
    m_exec->mudou = [this] { mostraStatus(); };
    // Hands the mail to the background sender with the settings of that moment; the executor is
    // told only whether it succeeded, as the error text is dropped here.
    m_exec->enviaEmail = [this](const QString& texto, std::function<void(bool)> fim) {
        EnviaEmailEmSegundoPlano(m_agenda.email, texto, this, [fim](bool ok, QString) { fim(ok); }, certificadosEmail);
    };

    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    raiz->addWidget(barra);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto acao = [&](const char* texto, QStyle::StandardPixmap p) {
        QAction* a = barra->addAction(icone(this, p), QString());
        defineTexto(a, texto);
        return a;
    };
    tlbtnAdicionar = acao("Adicionar", QStyle::SP_FileDialogNewFolder);
    tlbtnRemover = acao("Remover", QStyle::SP_TrashIcon);
    tlbtnSalvar = acao("Salvar", QStyle::SP_DialogSaveButton);
    tlbtnSalvar->setEnabled(false);
    tlbtnAbrir = acao("Abrir", QStyle::SP_DialogOpenButton);
    QAction* fonte = acao("Tamanho dos caracteres", QStyle::SP_FileDialogDetailedView);
    barra->addSeparator();
    BtnPlay = new QToolButton(barra);
    BtnPlay->setObjectName(QStringLiteral("BtnPlay"));
    BtnPlay->setCheckable(true);
    BtnPlay->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnPlay->setIcon(icone(this, QStyle::SP_MediaPlay));
    defineTexto(BtnPlay, "Inicia");
    barra->addWidget(BtnPlay);
    BtnLerAgora = acao("Ler Agora", QStyle::SP_MediaSeekForward);
    BtnLerAgora->setEnabled(false);
    BtnLimpaStatus = acao("Limpar histórico", QStyle::SP_DialogResetButton);
    BtnCopiaStatus = acao("Copiar", QStyle::SP_FileLinkIcon);
    BtnHelpAgenda = new QToolButton(barra);
    BtnHelpAgenda->setObjectName(QStringLiteral("BtnHelpAgenda"));
    BtnHelpAgenda->setCheckable(true);
    BtnHelpAgenda->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtnHelpAgenda->setIcon(icone(this, QStyle::SP_DialogHelpButton));
    defineTexto(BtnHelpAgenda, "Ajuda");
    barra->addWidget(BtnHelpAgenda);

    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio, 1);
    m_paginas = new QTabWidget(this);
    meio->addWidget(m_paginas, 1);
    // The help panel on the right, shown while "Ajuda" is down.
    PanelHelp = new QWidget(this);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    auto* ajuda = new QVBoxLayout(PanelHelp);
    auto* titulo = new QLabel(PanelHelp);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold"));
    defineTexto(titulo, "Funções da Agenda");
    ajuda->addWidget(titulo);
    for (const char* dica : {"- Dois cliques na linha vazia para adicionar Configuração",
                             "- Dois cliques para abrir Configuração",
                             "- Dois cliques em Restante para ler agora"}) {
        auto* l = new QLabel(PanelHelp);
        l->setWordWrap(true);
        defineTexto(l, dica);
        ajuda->addWidget(l);
    }
    ajuda->addStretch(1);
    PanelHelp->setFixedWidth(230);
    PanelHelp->hide();
    meio->addWidget(PanelHelp);
    connect(BtnHelpAgenda, &QToolButton::toggled, PanelHelp, &QWidget::setVisible);
    montaTabela();
    montaStatus();
    montaEmail();

    auto* rodape = new QHBoxLayout;
    StatusEmail = new QLabel(this);
    StPanelInf = new QLabel(this);
    rodape->addWidget(StatusEmail, 1);
    rodape->addWidget(StPanelInf, 1);
    raiz->addLayout(rodape);

    m_timer = new QTimer(this);
    // A precise timer, because the remaining times on the screen are moved on by this one-second
    // beat.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfrmAgendador::tick);
    // Looks for queued work ten times a second, apart from the countdown, so a reading asked for
    // by hand need not wait for the next full second.
    m_bomba = new QTimer(this);
    m_bomba->setInterval(100);
    connect(m_bomba, &QTimer::timeout, this, &TfrmAgendador::bomba);

    // Adding and removing rows belongs to the table page (0), clearing and copying the log to the
    // status page (1); the e-mail page has neither.
    auto pagina = [this](int i) {
        tlbtnAdicionar->setEnabled(i == 0);
        tlbtnRemover->setEnabled(i == 0);
        BtnLimpaStatus->setVisible(i == 1);
        BtnCopiaStatus->setVisible(i == 1);
    };
    connect(m_paginas, &QTabWidget::currentChanged, this, pagina);
    // The first page is already current when the signal is connected, so the button states for it
    // are set by hand.
    pagina(0);
    connect(tlbtnAdicionar, &QAction::triggered, this, [this] {
        m_agenda.adiciona();
        // The new row is the last one. It is calculated before the grid is filled, so that its
        // derived cells are right when first shown.
        m_agenda.atualiza(int(m_agenda.linhas.size()) - 1, relogio());
        mostraTudo();
        mudou();
    });
    connect(tlbtnRemover, &QAction::triggered, this, [this] {
        m_agenda.remove(GridAgenda->currentRow());
        mostraTudo();
        mudou();
    });
    connect(tlbtnSalvar, &QAction::triggered, this, [this] { salvarClick(); });
    connect(tlbtnAbrir, &QAction::triggered, this, &TfrmAgendador::abrirClick);
    connect(fonte, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, GridAgenda->font(), this);
        if (ok)
            setFonte(f.family(), f.pointSize());
    });
    connect(BtnPlay, &QToolButton::toggled, this, &TfrmAgendador::playClick);
    connect(BtnLerAgora, &QAction::triggered, this, [this] {
        m_agenda.lerAgora(GridAgenda->currentRow());
        mostraRestantes();
    });
    connect(BtnLimpaStatus, &QAction::triggered, this, [this] {
        m_exec->status.clear();
        mostraStatus();
    });
    // Copies the log as plain text, one line per entry with tabs between the columns and without
    // the headers; states appear as in the grid.
    connect(BtnCopiaStatus, &QAction::triggered, this, [this] {
        QStringList linhas;
        for (const LinhaStatus& l : m_exec->status)
            linhas << QStringList{l.dataHora, l.monitor, l.canal, ExecucaoAgenda::estadoMostrado(l.status), l.banda,
                                  l.nivel, l.ala1, l.ala2}
                          .join(u'\t');
        QApplication::clipboard()->setText(linhas.join(u'\n'));
    });

    // The three file dialogs are replaceable function members. Their callers accept an unset
    // function and treat an empty path as "cancelled".
    dialogoAbrirAgenda = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QString(), pasta,
                                            tr_("Arquivos Agendamento") + QStringLiteral(" KORU (*.korusch)"));
    };
    dialogoSalvarAgenda = [this](const QString& pasta) {
        QString s = QFileDialog::getSaveFileName(this, QString(), pasta,
                                                 tr_("Arquivos Agendamento") + QStringLiteral(" KORU (*.korusch)"));
        // The extension is added only when the name has none: "semana" becomes "semana.korusch",
        // while "semana.txt" stays as typed.
        if (!s.isEmpty() && QFileInfo(s).suffix().isEmpty())
            s += QStringLiteral(".korusch");
        return s;
    };
    dialogoDocumento = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QString(), pasta,
                                            tr_("Arquivos Configuração") + QStringLiteral(" (*.CFG9 *.cfg9);;")
                                                + tr_("Arquivos de Rota") + QStringLiteral(" (*.ROTA8 *.rota8)"));
    };
    m_agenda.reiniciaRestantes(relogio());
    Traduz();
    resize(900, 420);
}

TfrmAgendador::~TfrmAgendador() = default;

void TfrmAgendador::setBase(const QString& base) { m_agenda.setBase(base); }

void TfrmAgendador::setHost(IHostAgenda* host)
{
    // The window keeps the host as well: it opens configurations through it, and bomba leaves the
    // queue alone while it is null.
    m_host = host;
    m_exec->setHost(host);
}

// ---- Agenda grid ------------------------------------------------------------------------------

void TfrmAgendador::montaTabela()
{
    GridAgenda = new QTableWidget(0, nCols, this);
    GridAgenda->setObjectName(QStringLiteral("GridAgenda"));
    GridAgenda->verticalHeader()->hide();
    GridAgenda->setItemDelegate(new EditoresAgenda(m_agenda, GridAgenda));
    m_paginas->addTab(GridAgenda, QString());
    // The signal also fires when the program fills cells. m_preenchendo tells the two apart;
    // without it, drawing a row would count as an edit and mark the agenda as changed.
    connect(GridAgenda, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_preenchendo)
            editou(it->row(), it->column());
    });
    // A double click on the remaining time asks for a reading now. On the file cell it opens the
    // chooser when the row has no document, or has a configuration that lies outside the base or
    // no longer exists; an existing configuration opens in the host. A route already chosen is
    // left alone.
    connect(GridAgenda, &QTableWidget::cellDoubleClicked, this, [this](int l, int c) {
        if (c == cRestante) {
            m_agenda.lerAgora(l);
            mostraRestantes();
        } else if (c == cArquivo) {
            const LinhaAgenda& a = m_agenda.linhas[l];
            if (a.arquivo.isEmpty() || (a.ehConfig() && resolveDentroDe(m_agenda.base(), a.arquivo).isEmpty()))
                escolheDocumento(l);
            else if (a.ehConfig() && !QFileInfo::exists(resolveDentroDe(m_agenda.base(), a.arquivo)))
                escolheDocumento(l);
            else if (a.ehConfig() && m_host)
                m_host->AbreConfig(resolveDentroDe(m_agenda.base(), a.arquivo), nullptr);
        }
    });
}

// Draws one agenda row, replacing its items. It must not run inside a signal of one of those
// items, which is why the edit handlers postpone it with a zero timer.
void TfrmAgendador::mostraLinha(int i)
{
    const LinhaAgenda& l = m_agenda.linhas[i];
    // The flag is restored rather than cleared, because mostraTudo calls this with it already set
    // and still has rows to fill.
    const bool prev = m_preenchendo;
    m_preenchendo = true;
    auto* ativo = item(QString(), false);
    ativo->setFlags(ativo->flags() | Qt::ItemIsUserCheckable);
    ativo->setCheckState(l.ativo ? Qt::Checked : Qt::Unchecked);
    GridAgenda->setItem(i, cAtivo, ativo);
    GridAgenda->setItem(i, cArquivo, item(l.arquivo, false));
    // The row's period list stays in its cell (shown again, it is refilled, never replaced).
    auto* periodo = qobject_cast<QComboBox*>(GridAgenda->cellWidget(i, cPeriodo));
    if (!periodo) {
        periodo = new QComboBox;
        // The row number is captured when the list is made. That holds because mostraTudo shrinks
        // the grid from its end and refills the remaining rows in place, so a list never moves to
        // another row.
        connect(periodo, &QComboBox::currentIndexChanged, this, [this, i, periodo](int k) {
            if (m_preenchendo || k < 0 || i >= m_agenda.linhas.size())
                return;
            m_agenda.linhas[i].periodo = periodo->itemData(k).toString();
            m_agenda.editou(i, Agenda::Coluna::Periodo, relogio());
            mudou();
            // The row's other cells after the list's own signal.
            QTimer::singleShot(0, this, [this, i] {
                if (i < m_agenda.linhas.size())
                    mostraLinha(i);
            });
        });
        GridAgenda->setCellWidget(i, cPeriodo, periodo);
    }
    {
        // Clearing and refilling change the current index; with the signals blocked this is not
        // taken for a choice by the user.
        const QSignalBlocker b(periodo);
        periodo->clear();
        for (const QString& p : nomesPeriodo())
            periodo->addItem(tr_(p), p);
        // Period values run one above the list's indexes: value 1 selects entry 0.
        periodo->setCurrentIndex(int(TipoPeriodo(l.periodo)) - 1);
    }
    GridAgenda->setItem(i, cRpmMin, item(l.rpmMin, true));
    GridAgenda->setItem(i, cRpmMax, item(l.rpmMax, true));
    GridAgenda->setItem(i, cAdiar, item(l.adiar, true));
    const Periodo p = TipoPeriodo(l.periodo);
    // The row stores the weekday by its fixed name and the cell shows it translated; other texts
    // are shown as they are.
    const QString data = p == Periodo::TodaSemana && diaDaSemana(l.data) ? tr_(textoDiaSemana(diaDaSemana(l.data))) : l.data;
    // Editable for weekly and monthly rows alone, the same two cases for which createEditor offers
    // a date editor.
    GridAgenda->setItem(i, cData, item(data, p == Periodo::TodaSemana || p == Periodo::TodoMes));
    GridAgenda->setItem(i, cHora, item(l.hora, true));
    GridAgenda->setItem(i, cRestante, item(l.restante, false));
    GridAgenda->setItem(i, cEstimado, item(l.estimado, false));
    GridAgenda->setItem(i, cCanal, item(l.canalRpm, true));
    m_preenchendo = prev;
}

void TfrmAgendador::mostraTudo()
{
    // Set before the row count changes and held until the last row is filled, so none of these
    // changes reaches editou.
    m_preenchendo = true;
    GridAgenda->setRowCount(int(m_agenda.linhas.size()));
    for (int i = 0; i < m_agenda.linhas.size(); ++i)
        mostraLinha(i);
    m_preenchendo = false;
    GridAgenda->resizeColumnsToContents();
}

// Runs every second, so it changes the text of existing items instead of drawing rows anew; other
// cells and an open editor stay as they are. Both row counts limit the loop, since the grid may be
// behind the agenda.
void TfrmAgendador::mostraRestantes()
{
    m_preenchendo = true;
    for (int i = 0; i < m_agenda.linhas.size() && i < GridAgenda->rowCount(); ++i)
        if (QTableWidgetItem* it = GridAgenda->item(i, cRestante))
            it->setText(m_agenda.linhas[i].restante);
    m_preenchendo = false;
}

// Takes an edited cell into the agenda: the text is checked and normalised into the row's field,
// the agenda recalculates what depends on that column, and the row is drawn again later, so a
// rejected entry is replaced on the screen by the value that was kept.
void TfrmAgendador::editou(int l, int c)
{
    if (l < 0 || l >= m_agenda.linhas.size())
        return;
    LinhaAgenda& a = m_agenda.linhas[l];
    const QString t = GridAgenda->item(l, c)->text().trimmed();
    // A readable time is rewritten in the agenda's own format; an unreadable one keeps the value
    // from before the edit.
    auto hora = [](const QString& t, const QString& antes) { return segundosDeHora(t) ? horaDeSegundos(*segundosDeHora(t)) : antes; };
    // The first speed column relies on this default; the other columns that reach the
    // recalculation set their own.
    Agenda::Coluna coluna = Agenda::Coluna::RpmMin;
    switch (c) {
    case cAtivo: {
        const bool quer = GridAgenda->item(l, c)->checkState() == Qt::Checked;
        const QString doc = resolveDentroDe(m_agenda.base(), a.arquivo);
        // A row can be switched on only with a document that resolves inside the base and exists.
        // Otherwise it stays off, and the redraw below removes the tick again.
        a.ativo = quer && !a.arquivo.isEmpty() && !doc.isEmpty() && QFileInfo::exists(doc);
        mudou();
        // The item is replaced after its own signal.
        QTimer::singleShot(0, this, [this, l] {
            if (l < m_agenda.linhas.size())
                mostraLinha(l);
        });
        return;
    }
    // Anything but a positive whole number clears the limit: "0" and "abc" give an empty text,
    // "0120" gives "120".
    case cRpmMin: a.rpmMin = t.toInt() > 0 ? QString::number(t.toInt()) : QString(); break;
    case cRpmMax: a.rpmMax = t.toInt() > 0 ? QString::number(t.toInt()) : QString(); coluna = Agenda::Coluna::RpmMax; break;
    case cAdiar: a.adiar = hora(t, a.adiar); coluna = Agenda::Coluna::Adiar; break;
    case cData: {
        // A weekday is kept by its Portuguese name, whatever the language it was chosen in.
        a.data = TipoPeriodo(a.periodo) == Periodo::TodaSemana && diaDaSemana(t) ? textoDiaSemana(diaDaSemana(t)) : t;
        // Monthly rows keep a day within the range the agenda reads: "40" becomes 31, and a text
        // that is no number becomes 1.
        if (TipoPeriodo(a.periodo) == Periodo::TodoMes)
            a.data = QString::number(std::clamp(t.toInt(), DiaMesMin, DiaMesMax));
        coluna = Agenda::Coluna::Data;
        break;
    }
    case cHora: a.hora = hora(t, a.hora); coluna = Agenda::Coluna::Hora; break;
    case cCanal: a.canalRpm = t; coluna = Agenda::Coluna::CanalRpm; break;
    // The remaining columns are not typed into, so a change there is ignored without marking the
    // agenda as changed.
    default: return;
    }
    m_agenda.editou(l, coluna, relogio());
    // mostraLinha replaces the very item whose signal is being handled, so it waits for the event
    // loop. The row may have been removed by then, hence the second range check.
    QTimer::singleShot(0, this, [this, l] {
        if (l < m_agenda.linhas.size()) {
            mostraLinha(l);
            GridAgenda->resizeColumnsToContents();
        }
    });
    mudou();
}

void TfrmAgendador::escolheDocumento(int l)
{
    const QString escolhido = dialogoDocumento ? dialogoDocumento(m_agenda.base()) : QString();
    if (escolhido.isEmpty())
        return;
    // The agenda stores paths relative to the base; an empty result means that the file lies
    // outside it and cannot be used.
    const QString rel = caminhoRelativo(m_agenda.base(), escolhido);
    if (rel.isEmpty()) {
        messages().warning(tr_("O arquivo precisa estar na pasta base de dados"));
        return;
    }
    // A document may stand in the list once. The row being edited is passed along with the path.
    if (m_agenda.linhaDoArquivo(rel, l) >= 0) {
        messages().warning(tr_("O Aquivo") + QStringLiteral(" \"") + rel + QStringLiteral("\" ") + tr_("já se encontra na lista"));
        return;
    }
    m_agenda.linhas[l].arquivo = rel;
    // The estimate belongs to the document, so it is renewed together with the path.
    m_agenda.linhas[l].estimado = m_agenda.estimativa(rel);
    StPanelInf->clear();
    mostraLinha(l);
    GridAgenda->resizeColumnsToContents();
    mudou();
}

// Marks the agenda as changed, which enables saving and makes play ask for a save first.
// Abre_Agenda and Salva undo it.
void TfrmAgendador::mudou()
{
    m_salvou = false;
    tlbtnSalvar->setEnabled(true);
}

// ---- Status grid ------------------------------------------------------------------------------

void TfrmAgendador::montaStatus()
{
    StringGridStatus = new QTableWidget(0, 8, this);
    StringGridStatus->setObjectName(QStringLiteral("StringGridStatus"));
    StringGridStatus->verticalHeader()->hide();
    StringGridStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_paginas->addTab(StringGridStatus, QString());
}

void TfrmAgendador::mostraStatus()
{
    const auto& s = m_exec->status;
    // One row more than there are entries: the last row is kept empty, and with an empty log it is
    // the only one.
    StringGridStatus->setRowCount(int(s.size()) + 1);
    for (int i = 0; i < s.size(); ++i) {
        const QStringList t{s[i].dataHora, s[i].monitor, s[i].canal, ExecucaoAgenda::estadoMostrado(s[i].status),
                            s[i].banda, s[i].nivel, s[i].ala1, s[i].ala2};
        for (int c = 0; c < 8; ++c)
            StringGridStatus->setItem(i, c, new QTableWidgetItem(t[c]));
    }
    for (int c = 0; c < 8; ++c)
        StringGridStatus->setItem(int(s.size()), c, new QTableWidgetItem());
    StringGridStatus->resizeColumnsToContents();
}

// ---- E-mail page ------------------------------------------------------------------------------

void TfrmAgendador::montaEmail()
{
    auto* pagina = new QWidget(this);
    auto* form = new QFormLayout(pagina);
    CheckBoxEnviaremail = new QCheckBox(pagina);
    defineTexto(CheckBoxEnviaremail, "Enviar email a cada notificação");
    form->addRow(CheckBoxEnviaremail);
    // Takes the member pointer by reference, since it creates the field as well as placing it.
    // textEdited reports typing alone, so filling the fields from mostraCamposEmail does not mark
    // the agenda as changed.
    auto campo = [&](QLineEdit*& e, const char* rotulo) {
        e = new QLineEdit(pagina);
        auto* l = new QLabel(pagina);
        defineTexto(l, rotulo);
        form->addRow(l, e);
        connect(e, &QLineEdit::textEdited, this, [this] {
            leCamposEmail();
            mudou();
        });
    };
    campo(lbledtUsuario, "Usuario");
    campo(lbledtSenha, "Senha");
    lbledtSenha->setEchoMode(QLineEdit::Password);
    CheckBoxSalvarSenha = new QCheckBox(pagina);
    defineTexto(CheckBoxSalvarSenha, "Salvar Senha");
    form->addRow(CheckBoxSalvarSenha);
    campo(lbledtDestinatario, "Destinatario(s)");
    campo(lbledtPorta, "Porta");
    chckbxAutenticacao = new QCheckBox(pagina);
    defineTexto(chckbxAutenticacao, "Meu servidor requer autenticação");
    form->addRow(chckbxAutenticacao);
    campo(lbledtSMTPHost, "SMTP Host");
    BtnEnviaEmailTeste = new QPushButton(pagina);
    defineTexto(BtnEnviaEmailTeste, "Envia Email Teste");
    form->addRow(BtnEnviaEmailTeste);
    m_paginas->addTab(pagina, QString());
    // Comes after all the fields exist, because it writes to every one of them.
    mostraCamposEmail();

    // clicked rather than toggled: emailClick may untick the box itself, and that must not call it
    // again.
    connect(CheckBoxEnviaremail, &QCheckBox::clicked, this, &TfrmAgendador::emailClick);
    for (QCheckBox* b : {CheckBoxSalvarSenha, chckbxAutenticacao})
        connect(b, &QCheckBox::clicked, this, [this] {
            leCamposEmail();
            mudou();
        });
    connect(BtnEnviaEmailTeste, &QPushButton::clicked, this, &TfrmAgendador::emailTeste);
}

// Copies the whole page into the agenda at once, whichever field changed. After the settings are
// replaced from elsewhere, mostraCamposEmail must run before this, or the old texts on the screen
// would overwrite them.
void TfrmAgendador::leCamposEmail()
{
    ConfigEmail& e = m_agenda.email;
    e.usuario = lbledtUsuario->text();
    e.senha = lbledtSenha->text();
    e.destino = lbledtDestinatario->text();
    e.porta = lbledtPorta->text();
    e.host = lbledtSMTPHost->text();
    e.enviar = CheckBoxEnviaremail->isChecked();
    e.salvaSenha = CheckBoxSalvarSenha->isChecked();
    e.autentica = chckbxAutenticacao->isChecked();
}

void TfrmAgendador::mostraCamposEmail()
{
    const ConfigEmail& e = m_agenda.email;
    lbledtUsuario->setText(e.usuario);
    lbledtSenha->setText(e.senha);
    lbledtDestinatario->setText(e.destino);
    lbledtPorta->setText(e.porta);
    lbledtSMTPHost->setText(e.host);
    CheckBoxEnviaremail->setChecked(e.enviar);
    CheckBoxSalvarSenha->setChecked(e.salvaSenha);
    chckbxAutenticacao->setChecked(e.autentica);
}

void TfrmAgendador::emailClick(bool on)
{
    leCamposEmail();
    mudou();
    if (!on)
        return;
    CampoEmail campo = CampoEmail::Nenhum;
    // The settings are checked when sending is switched on. If they fail, the box and the setting
    // both go back to off, the reason is shown, and the cursor goes to the field at fault when
    // there is one.
    const QString erro = verificaEmail(m_agenda.email, &campo);
    if (erro.isEmpty())
        return;
    CheckBoxEnviaremail->setChecked(false);
    m_agenda.email.enviar = false;
    messages().warning(erro);
    QLineEdit* foco = campo == CampoEmail::Usuario ? lbledtUsuario
                      : campo == CampoEmail::Senha ? lbledtSenha
                      : campo == CampoEmail::Porta ? lbledtPorta
                      : campo == CampoEmail::Host  ? lbledtSMTPHost
                      : campo == CampoEmail::Destino ? lbledtDestinatario : nullptr;
    if (foco)
        foco->setFocus();
}

void TfrmAgendador::emailTeste()
{
    leCamposEmail();
    const ConfigEmail& e = m_agenda.email;
    // The test requires all five texts but not the "send" box, so the settings can be tried before
    // notifications are switched on.
    if (e.usuario.isEmpty() || e.destino.isEmpty() || e.senha.isEmpty() || e.porta.isEmpty() || e.host.isEmpty()) {
        messages().warning(tr_("Faltam dados"));
        return;
    }
    // The button stays disabled until the answer arrives, so one test runs at a time.
    BtnEnviaEmailTeste->setEnabled(false);
    StatusEmail->setText(tr_("Enviando email..."));
    EnviaEmailEmSegundoPlano(e, textoEmailTeste(), this, [this](bool ok, QString erro) {
        BtnEnviaEmailTeste->setEnabled(true);
        if (ok) {
            StatusEmail->setText(tr_("Enviado com sucesso"));
        } else {
            StatusEmail->setText(tr_("Falha no envio"));
            messages().warning(tr_("Falha no envio") + QStringLiteral(": ") + erro);
        }
    }, certificadosEmail);
}

// ---- Document ---------------------------------------------------------------------------------

bool TfrmAgendador::Abre_Agenda()
{
    // Loads the file named by NomedaTabela, which the caller sets beforehand. A failed load shows
    // its reason in the footer and returns before the grids and the saved mark are touched.
    QString erro;
    if (!m_agenda.abre(NomedaTabela, &erro)) {
        StPanelInf->setText(erro);
        return false;
    }
    QString aviso;
    CofreSenha cofre(m_pastaConfig);
    // The password comes from the vault, not with the rest of the document, so it is fetched
    // before the fields are filled; a notice from the vault goes to the e-mail status label.
    m_agenda.leSenha(cofre, &aviso);
    StatusEmail->setText(aviso);
    m_agenda.reiniciaRestantes(relogio());
    setFonte(m_agenda.fonteNome, m_agenda.fonteTamanho);
    mostraCamposEmail();
    mostraTudo();
    // Set after everything has been refilled: what is on the screen now equals the file.
    m_salvou = true;
    tlbtnSalvar->setEnabled(false);
    return true;
}

bool TfrmAgendador::Salva(const QString& caminho)
{
    // The fields are read once more, so the file gets what the page shows at this moment.
    leCamposEmail();
    QString aviso, erro;
    CofreSenha cofre(m_pastaConfig);
    m_agenda.guardaSenha(cofre, &aviso);
    StatusEmail->setText(aviso);
    // The file name and the saved mark change only after a successful write; a failure leaves the
    // agenda marked as it was.
    if (!m_agenda.salva(caminho, &erro)) {
        messages().warning(erro);
        return false;
    }
    NomedaTabela = caminho;
    m_salvou = true;
    tlbtnSalvar->setEnabled(false);
    return true;
}

void TfrmAgendador::salvarClick(bool paraNoAviso)
{
    QString erro;
    QStringList avisos;
    // An error always prevents saving. Warnings stop it when paraNoAviso is set, as when play asks
    // for the save; from the toolbar button they are all shown and saving goes on.
    if (!m_agenda.valida(&erro, &avisos)) {
        messages().warning(erro);
        return;
    }
    if (paraNoAviso && !avisos.isEmpty()) {
        messages().warning(avisos.first());
        return;
    }
    for (const QString& a : avisos)
        messages().warning(a);
    // The dialog starts at the file in use, or at the base folder when the agenda has no name yet.
    const QString caminho = dialogoSalvarAgenda ? dialogoSalvarAgenda(NomedaTabela.isEmpty() ? m_agenda.base() : NomedaTabela)
                                                : QString();
    if (!caminho.isEmpty())
        Salva(caminho);
}

void TfrmAgendador::abrirClick()
{
    // Offers to save pending changes first. It returns no answer, so the open dialog follows
    // whatever the user chose.
    FormClose();
    const QString caminho = dialogoAbrirAgenda ? dialogoAbrirAgenda(m_agenda.base()) : QString();
    if (caminho.isEmpty())
        return;
    NomedaTabela = caminho;
    Abre_Agenda();
}

void TfrmAgendador::FormClose()
{
    if (m_salvou)
        return;
    if (messages().question(tr_("Salvar as Alterações"), false, tr_("A Tabela do Agendador foi alterada")) == Resposta::Sim)
        salvarClick();
}

// Applies the font to both grids and keeps it in the agenda, from where Abre_Agenda takes it on
// loading. Listeners hear of it through fonteMudou in both cases.
void TfrmAgendador::setFonte(const QString& nome, int tamanho)
{
    QFont f(nome, tamanho);
    m_agenda.fonteNome = nome;
    m_agenda.fonteTamanho = tamanho;
    GridAgenda->setFont(f);
    StringGridStatus->setFont(f);
    GridAgenda->resizeColumnsToContents();
    StringGridStatus->resizeRowsToContents();
    emit fonteMudou(nome, tamanho);
}

// ---- Running ----------------------------------------------------------------------------------

bool TfrmAgendador::Rodando() const { return BtnPlay->isChecked(); }

// Works through the button: its toggled signal runs playClick, so a start from code meets the same
// refusal for unsaved changes as a click. Setting the state it already has does nothing.
void TfrmAgendador::setRodando(bool rodando) { BtnPlay->setChecked(rodando); }

// Points into the executor's own list, so it must not be kept beyond this window's life; null
// while the agenda is paused.
QStringList* TfrmAgendador::LStatus() { return Rodando() ? &m_exec->LStatus : nullptr; }

void TfrmAgendador::playClick(bool down)
{
    // With unsaved changes the button pops up again, with its signals blocked so that this is not
    // taken for a pause, and the save is offered instead. Saving does not start the agenda: the
    // user presses play again.
    if (down && !m_salvou) {
        QSignalBlocker b(BtnPlay);
        BtnPlay->setChecked(false);
        salvarClick(true);
        return;
    }
    defineTexto(BtnPlay, down ? "Pausa" : "Inicia");
    BtnPlay->setIcon(icone(this, down ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    // The agenda is started before the timers, so the first beat finds its times ready. Pausing
    // stops both timers, so neither the countdown nor the queue moves on.
    if (down) {
        m_agenda.inicia(relogio());
        m_timer->start();
        m_bomba->start();
    } else {
        m_agenda.pausa();
        m_timer->stop();
        m_bomba->stop();
    }
    BtnLerAgora->setEnabled(down);
    emit rodandoMudou(down);
}

void TfrmAgendador::tick()
{
    m_agenda.tick(relogio());
    mostraRestantes();
}

void TfrmAgendador::bomba()
{
    // ExecutaAgenda may take long, and if it lets events run this timer can fire inside it; the
    // flag makes such a nested call return at once. Without a host the queue is left waiting.
    if (m_executando || !m_host || m_agenda.fila.isEmpty())
        return;
    m_executando = true;
    m_exec->ExecutaAgenda();
    m_executando = false;
    mostraStatus();
}

// Closing merely hides the window: the timers are not stopped, so a running agenda goes on in the
// background.
void TfrmAgendador::closeEvent(QCloseEvent* e)
{
    e->ignore();
    hide();
}

// Translates what the general pass is not given: tab titles by page index and the headers of both
// grids. The rows are then drawn again, since period names, weekdays and states are shown as
// translated text.
void TfrmAgendador::Traduz()
{
    retraduzJanela(this);
    m_paginas->setTabText(0, tr_("Tabela"));
    m_paginas->setTabText(1, tr_("Status"));
    m_paginas->setTabText(2, tr_("Notificações"));
    QStringList h, hs;
    for (const char* c : kCabecalhos)
        h << tr_(c);
    for (const char* c : kCabecalhosStatus)
        hs << tr_(c);
    GridAgenda->setHorizontalHeaderLabels(h);
    StringGridStatus->setHorizontalHeaderLabels(hs);
    mostraTudo();
    mostraStatus();
}

} // namespace koru
