/*
 * Lets the user give a shortcut key to each function in three pages: an introduction, a grid and a
 * closing page. `m_teclas` holds the rows and the grid only mirrors them: the cell's drop-down
 * reports a choice to `escolheTecla`, which changes `m_teclas` and then refreshes the cells. The
 * constructor loads the key file and applies what it holds to the actions. Finishing applies the
 * rows again and writes the file, while cancelling does neither.
 */
#include "shell/ui/WzdTeclas.h"

#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

namespace {

// The key cell's drop-down: every key text, twelve visible at a time.
class DelegadoTeclas : public QStyledItemDelegate {
public:
    explicit DelegadoTeclas(TfrmWzdTeclas* editor) : QStyledItemDelegate(editor), m_editor(editor) {}

    // Only the key column gets an editor; a null editor leaves the function names as they are.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (index.column() != 1)
            return nullptr;
        auto* c = new QComboBox(parent);
        c->addItems(TeclasDisponiveis());
        c->setMaxVisibleItems(12);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // A text missing from the list gives -1, and the first entry is shown instead of an empty
        // box.
        const int i = c->findText(index.data().toString());
        c->setCurrentIndex(i < 0 ? 0 : i);
    }
    // The choice goes to the wizard and not into the model, because it may change the key of
    // another row as well.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        m_editor->escolheTecla(index.row(), static_cast<QComboBox*>(editor)->currentText());
    }

private:
    TfrmWzdTeclas* m_editor;
};

// The picture of the first page: a key cap.
QPixmap figuraTecla()
{
    QPixmap p(96, 96);
    // A new pixmap has undefined content; the transparent fill also lets the dialog's background
    // show around the key.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    g.setBrush(QColor(0xe8, 0xe8, 0xe8));
    g.drawRoundedRect(QRectF(8, 12, 80, 72), 10, 10);
    g.setBrush(QColor(0xfa, 0xfa, 0xfa));
    g.drawRoundedRect(QRectF(16, 18, 64, 52), 8, 8);
    QFont f = g.font();
    f.setPixelSize(22);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(16, 18, 64, 52), Qt::AlignCenter, QStringLiteral("F12"));
    return p;
}

} // namespace

// The position of an action in `acoes` is the index that `aplica` uses to find it, so the list's
// order must agree with the rows of `m_teclas`.
TfrmWzdTeclas::TfrmWzdTeclas(const QList<QAction*>& acoes, const QString& arquivo, QWidget* parent)
    : QDialog(parent), m_acoes(acoes), m_arquivo(arquivo)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    jvwzdTeclas = new QStackedWidget(this);
    // The pages are built without texts, which `traduz` sets, so a change of language needs no new
    // widgets.
    for (int i = 0; i < 3; ++i) {
        auto* pagina = new QWidget(jvwzdTeclas);
        auto* v = new QVBoxLayout(pagina);
        m_titulos[i] = new QLabel(pagina);
        QFont f = m_titulos[i]->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        m_titulos[i]->setFont(f);
        m_subtitulos[i] = new QLabel(pagina);
        m_subtitulos[i]->setWordWrap(true);
        v->addWidget(m_titulos[i]);
        v->addWidget(m_subtitulos[i]);
        if (i == 0) {
            m_figura = new QLabel(pagina);
            m_figura->setPixmap(figuraTecla());
            m_figura->setAlignment(Qt::AlignCenter);
            v->addWidget(m_figura, 1);
            AvisoTeclaGlobal = new QLabel(pagina);
            AvisoTeclaGlobal->setWordWrap(true);
            v->addWidget(AvisoTeclaGlobal);
        } else if (i == 1) {
            vlstedtTeclas = new QTableWidget(0, 2, pagina);
            vlstedtTeclas->verticalHeader()->hide();
            vlstedtTeclas->horizontalHeader()->setStretchLastSection(true);
            vlstedtTeclas->setSelectionMode(QAbstractItemView::SingleSelection);
            // A view does not take ownership of its delegate; this one is freed with the dialog,
            // its parent.
            vlstedtTeclas->setItemDelegate(new DelegadoTeclas(this));
            // With every trigger on, selecting a key cell is enough to open its drop-down.
            vlstedtTeclas->setEditTriggers(QAbstractItemView::AllEditTriggers);
            v->addWidget(vlstedtTeclas, 1);
        } else {
            v->addStretch(1);
        }
        jvwzdTeclas->addWidget(pagina);
    }
    layout->addWidget(jvwzdTeclas, 1);

    auto* botoes = new QHBoxLayout;
    BtnAjuda = new QPushButton(this);
    BtnVoltar = new QPushButton(this);
    BtnSeguinte = new QPushButton(this);
    BtnFinalizar = new QPushButton(this);
    BtnCancelar = new QPushButton(this);
    botoes->addWidget(BtnAjuda);
    botoes->addStretch(1);
    for (QPushButton* b : {BtnVoltar, BtnSeguinte, BtnFinalizar, BtnCancelar})
        botoes->addWidget(b);
    layout->addLayout(botoes);

    connect(BtnVoltar, &QPushButton::clicked, this, [this] { mostraPagina(jvwzdTeclas->currentIndex() - 1); });
    connect(BtnSeguinte, &QPushButton::clicked, this, [this] { mostraPagina(jvwzdTeclas->currentIndex() + 1); });
    connect(BtnFinalizar, &QPushButton::clicked, this, [this] { jvwzdTeclasFinishButtonClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAjuda, &QPushButton::clicked, this, &TfrmWzdTeclas::mostraAjuda);
    // `finished` comes after both accepting and rejecting, so a dialog shown again starts at its
    // first page.
    connect(this, &QDialog::finished, this, [this] { primeiraPagina(); });

    // The key file, when there is one, sets the rows and the actions of the rows it holds.
    int lidas = 0;
    QString erro;
    // A failed read is reported, but the wizard still opens.
    if (!m_teclas.carrega(m_arquivo, &lidas, &erro))
        My_Message(erro);
    aplica(m_teclas.atalhos(lidas));

    // Compared by prefix, since the platform name may carry a suffix, as in "wayland-egl".
    setAvisoTeclaGlobal(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    // Runs after the file is read, as it also fills the grid from the loaded rows.
    traduz();
    mostraPagina(0);
    resize(560, 480);
}

void TfrmWzdTeclas::traduz()
{
    setWindowTitle(tr_("Editor de Teclas"));
    m_titulos[0]->setText(tr_("Edição de Teclas de Atalho"));
    m_subtitulos[0]->setText(tr_("Este editor irá auxiliar no procedimento de atribuição de funções de tecla de atalho, "
                                 "para iniciar clique em Seguinte."));
    m_titulos[1]->setText(tr_("Selecione a função desejada"));
    m_subtitulos[1]->setText(tr_("Associe uma tecla de atalho para cada função listada na grade."));
    m_titulos[2]->setText(tr_("Alterações efetuadas com sucesso!"));
    m_subtitulos[2]->setText(tr_("As teclas de atalhos foram associadas corretamente. Clique em Finalizar para fechar o "
                                 "editor e salvar as alterações."));
    AvisoTeclaGlobal->setText(tr_("Nesta sessão (Wayland) nenhum programa pode reservar uma tecla para todo o sistema: "
                                  "Shift+Ctrl+F12 inicia \"Adquire e Salva\" só com o KORU em primeiro plano."));
    BtnVoltar->setText(tr_("< &Voltar"));
    BtnSeguinte->setText(tr_("&Seguinte >"));
    BtnFinalizar->setText(tr_("&Finalizar"));
    BtnCancelar->setText(tr_("Cancelar"));
    BtnAjuda->setText(tr_("&Ajuda"));
    vlstedtTeclas->setHorizontalHeaderLabels({tr_("Função"), tr_("Tecla")});
    // The rows are translated before the grid is filled, as `preencheLista` copies the function
    // names from them.
    m_teclas.traduz();
    preencheLista();
}

void TfrmWzdTeclas::mostraAjuda()
{
    messages().notice(tr_("Na grade, escolha a tecla de cada função na coluna \"Tecla\". Uma tecla que outra função já "
                          "usa passa para ela a tecla antiga, de modo que duas funções nunca têm a mesma tecla.")
                      + QLatin1Char('\n')
                      + tr_("Finalizar aplica as teclas e as grava para as próximas sessões; Cancelar deixa tudo como "
                            "estava."));
}

void TfrmWzdTeclas::setAvisoTeclaGlobal(bool mostra) { AvisoTeclaGlobal->setVisible(mostra); }

// Builds all cells anew from `m_teclas`. The table owns the items and frees those that `setItem`
// replaces, so pointers to old items must not be kept across this call.
void TfrmWzdTeclas::preencheLista()
{
    const QList<TeclasAtalho::Linha>& linhas = m_teclas.linhas();
    vlstedtTeclas->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        auto* funcao = new QTableWidgetItem(linhas[i].funcao);
        // The edit triggers apply to the whole table, so the function column is closed to editing
        // cell by cell.
        funcao->setFlags(funcao->flags() & ~Qt::ItemIsEditable);
        vlstedtTeclas->setItem(i, 0, funcao);
        vlstedtTeclas->setItem(i, 1, new QTableWidgetItem(linhas[i].tecla));
    }
    vlstedtTeclas->resizeColumnToContents(0);
    // The fitted width leaves little room after the longest name, so 24 pixels are added: 180
    // becomes 204.
    vlstedtTeclas->setColumnWidth(0, vlstedtTeclas->columnWidth(0) + 24);
}

// Takes a choice from the drop-down. As the help text describes, a key in use changes places: if
// row 0 has F5 and row 3 has F6, choosing F6 for row 0 gives F5 to row 3. Hence all rows are
// compared afterwards, and only the cells whose text differs are written.
void TfrmWzdTeclas::escolheTecla(int linha, const QString& tecla)
{
    m_teclas.trocaTecla(linha, tecla);
    const QList<TeclasAtalho::Linha>& linhas = m_teclas.linhas();
    for (int i = 0; i < linhas.size() && i < vlstedtTeclas->rowCount(); ++i)
        if (QTableWidgetItem* item = vlstedtTeclas->item(i, 1); item && item->text() != linhas[i].tecla)
            item->setText(linhas[i].tecla);
}

// Each pair is an action's index and its key as text. An index outside the list, such as 5 with
// five actions, or a null action is skipped, and actions without a pair keep their shortcut. An
// empty text gives an empty sequence, which removes the shortcut. Portable text keeps the names of
// the modifiers the same on every system and in every language.
void TfrmWzdTeclas::aplica(const QList<std::pair<int, QString>>& atalhos)
{
    for (const auto& [indice, atalho] : atalhos)
        if (indice >= 0 && indice < m_acoes.size() && m_acoes[indice])
            m_acoes[indice]->setShortcut(QKeySequence::fromString(atalho, QKeySequence::PortableText));
}

// The keys are applied before the file is written, so when writing fails the error is shown, the
// new keys still work in this session and the dialog closes as accepted.
void TfrmWzdTeclas::jvwzdTeclasFinishButtonClick()
{
    aplica(m_teclas.atalhos());
    QString erro;
    if (!m_teclas.salva(m_arquivo, &erro))
        My_Message(erro);
    accept();
}

void TfrmWzdTeclas::primeiraPagina() { mostraPagina(0); }

// Shows a page and sets the buttons to suit it; the page buttons, the constructor and the end of
// the dialog all come through here.
void TfrmWzdTeclas::mostraPagina(int pagina)
{
    // The buttons pass the current page plus or minus one unchecked: -1 becomes 0 and 3 becomes 2.
    pagina = std::clamp(pagina, 0, 2);
    jvwzdTeclas->setCurrentIndex(pagina);
    const bool ultima = pagina == 2;
    BtnVoltar->setEnabled(pagina > 0);
    // Next and Finish take turns, and the one shown also becomes the default button, so Enter
    // follows the page. On the last page Cancel and Help go too, while Back stays usable for
    // returning to the grid.
    BtnSeguinte->setVisible(!ultima);
    BtnFinalizar->setVisible(ultima);
    BtnCancelar->setVisible(!ultima);
    BtnAjuda->setVisible(!ultima);
    (ultima ? BtnFinalizar : BtnSeguinte)->setDefault(true);
}

} // namespace koru
