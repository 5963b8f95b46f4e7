/*
 * Shows the login, the first definition of the administrator's password and the grid that edits
 * the users, all as a view over one UsuariosInspecao object. That object holds the users and the
 * current level; the panel passes input to it and redraws from what it then reports, directly or
 * through its two signals. A user's position is the shared key: the grid row, the entry of the
 * login list and the index in usuarios() are the same number. Controls for editing users are
 * visible only at a level above inspector. Cell edits reach the panel through the grid's delegate,
 * delayed until the editor is done.
 */
#include "shell/ui/PainelUsuarios.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "shell/Usuarios.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

// The users grid's editors: a level list (none on the administrator row), the name as plain
// text, a PIN field that shows no digit. What was typed goes to the panel once the editor
// has closed.
class DelegadoSenhas : public QStyledItemDelegate {
public:
    DelegadoSenhas(PainelUsuarios* painel, UsuariosInspecao& usuarios)
        : QStyledItemDelegate(painel), m_painel(painel), m_usuarios(usuarios) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        switch (index.column()) {
        case 0: {
            // Row 0 is the administrator, whose level is not editable; preencheGrade also clears
            // the editable flag of that cell.
            if (index.row() == 0)
                return nullptr;
            auto* c = new QComboBox(parent);
            // The level number travels as item data: setEditorData finds the entry by it and
            // setModelData sends it, so the visible names can change freely.
            c->addItem(nomeNivel(NivelAdministrador), int(NivelAdministrador));
            c->addItem(nomeNivel(NivelInspetor), int(NivelInspetor));
            return c;
        }
        case 2: {
            auto* e = new QLineEdit(parent);
            e->setEchoMode(QLineEdit::Password);
            // Digits only; the pattern also accepts an empty text and sets no limit on the length.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
            return e;
        }
        default:
            return new QLineEdit(parent);
        }
    }
    // Fills the editor from the stored users, not from the cell, since the cell shows a level name
    // or "****" rather than the value. The password editor starts empty, so the mask is never
    // taken for typed text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const int linha = index.row();
        if (linha < 0 || linha >= m_usuarios.usuarios().size())
            return;
        if (auto* c = qobject_cast<QComboBox*>(editor))
            c->setCurrentIndex(c->findData(m_usuarios.usuarios()[linha].nivel));
        else if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->setText(index.column() == 1 ? m_usuarios.usuarios()[linha].nome : QString());
    }
    // Leaves the grid's model untouched and hands the value to GridSenhasEditCellDone through the
    // event queue. That method refills the grid and so replaces its items, which must not happen
    // while the view is still closing this editor. Column, row and text are copied, because the
    // editor and the index may be gone by then; with the panel as context, the call is dropped if
    // the panel is destroyed first.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QString texto;
        // The level goes as its number in text form, which GridSenhasEditCellDone turns back into
        // an int.
        if (auto* c = qobject_cast<QComboBox*>(editor))
            texto = QString::number(c->currentData().toInt());
        else if (auto* e = qobject_cast<QLineEdit*>(editor))
            texto = e->text();
        const int coluna = index.column(), linha = index.row();
        QMetaObject::invokeMethod(
            m_painel, [p = m_painel, coluna, linha, texto] { p->GridSenhasEditCellDone(coluna, linha, texto); },
            Qt::QueuedConnection);
    }

private:
    PainelUsuarios* m_painel;
    UsuariosInspecao& m_usuarios;
};

} // namespace

PainelUsuarios::PainelUsuarios(UsuariosInspecao& usuarios, QWidget* parent) : QWidget(parent), m_usuarios(usuarios)
{
    auto* layout = new QVBoxLayout(this);

    auto* login = new QGridLayout;
    m_rotuloUsuario = new QLabel(this);
    ComboBoxUsuario = new QComboBox(this);
    ComboBoxUsuario->setMinimumContentsLength(16);
    m_rotuloSenha = new QLabel(this);
    MaskEditSenha = new QLineEdit(this);
    MaskEditSenha->setEchoMode(QLineEdit::Password);
    btnSenhaOk = new QLabel(this);
    btnSenhaOk->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(20, 20));
    login->addWidget(m_rotuloUsuario, 0, 0);
    login->addWidget(ComboBoxUsuario, 1, 0);
    login->addWidget(m_rotuloSenha, 0, 1);
    login->addWidget(MaskEditSenha, 1, 1);
    login->addWidget(btnSenhaOk, 1, 2);
    login->setColumnStretch(3, 1);
    layout->addLayout(login);

    GrupoSenhaAdmin = new QGroupBox(this);
    auto* grupo = new QGridLayout(GrupoSenhaAdmin);
    m_textoSenhaAdmin = new QLabel(GrupoSenhaAdmin);
    m_textoSenhaAdmin->setWordWrap(true);
    m_rotuloNovaSenha = new QLabel(GrupoSenhaAdmin);
    m_rotuloConfirma = new QLabel(GrupoSenhaAdmin);
    EditSenhaAdmin = new QLineEdit(GrupoSenhaAdmin);
    EditSenhaAdminConfirma = new QLineEdit(GrupoSenhaAdmin);
    for (QLineEdit* e : {EditSenhaAdmin, EditSenhaAdminConfirma}) {
        e->setEchoMode(QLineEdit::Password);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    }
    BtnDefineSenhaAdmin = new QToolButton(GrupoSenhaAdmin);
    grupo->addWidget(m_textoSenhaAdmin, 0, 0, 1, 3);
    grupo->addWidget(m_rotuloNovaSenha, 1, 0);
    grupo->addWidget(EditSenhaAdmin, 1, 1);
    grupo->addWidget(m_rotuloConfirma, 2, 0);
    grupo->addWidget(EditSenhaAdminConfirma, 2, 1);
    grupo->addWidget(BtnDefineSenhaAdmin, 2, 2);
    layout->addWidget(GrupoSenhaAdmin);

    ToolbarSenha = new QToolBar(this);
    BtnSaveSenha = new QToolButton(ToolbarSenha);
    BtnAddSenha = new QToolButton(ToolbarSenha);
    BtnRemoveSenha = new QToolButton(ToolbarSenha);
    BtnSaveSenha->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BtnSaveSenha->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QToolButton* b : {BtnSaveSenha, BtnAddSenha, BtnRemoveSenha})
        ToolbarSenha->addWidget(b);
    layout->addWidget(ToolbarSenha);

    GridSenhas = new QTableWidget(0, 3, this);
    GridSenhas->verticalHeader()->hide();
    GridSenhas->horizontalHeader()->setStretchLastSection(true);
    GridSenhas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSenhas->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not take ownership of a delegate; this one is a child of the panel and is
    // deleted with it.
    GridSenhas->setItemDelegate(new DelegadoSenhas(this, m_usuarios));
    GridSenhas->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    layout->addWidget(GridSenhas, 1);
    layout->addStretch(0);  // keeps the rest at the top while the grid is hidden

    connect(ComboBoxUsuario, &QComboBox::currentIndexChanged, this, [this] { ComboBoxUsuarioChange(); });
    connect(MaskEditSenha, &QLineEdit::textChanged, this, [this] { MaskEditSenhaChange(); });
    connect(BtnAddSenha, &QToolButton::clicked, this, [this] { BtnAddSenhaClick(); });
    connect(BtnRemoveSenha, &QToolButton::clicked, this, [this] { BtnRemoveSenhaClick(); });
    connect(BtnSaveSenha, &QToolButton::clicked, this, [this] { BtnSaveSenhaClick(); });
    connect(BtnDefineSenhaAdmin, &QToolButton::clicked, this, [this] { BtnDefineSenhaAdminClick(); });
    connect(EditSenhaAdminConfirma, &QLineEdit::returnPressed, this, [this] { BtnDefineSenhaAdminClick(); });
    connect(&m_usuarios, &UsuariosInspecao::nivelMudou, this, [this] { Set_Usuario(); });
    // Grid and login list are rebuilt together so that their positions keep matching usuarios();
    // the visibility comes last, as the level and the need for an administrator password may have
    // changed too.
    connect(&m_usuarios, &UsuariosInspecao::usuariosMudaram, this, [this] {
        preencheGrade();
        preencheLista();
        Set_Usuario();
    });

    // Needs all the widgets above to exist: it sets their texts and fills the grid and the list.
    // Set_Usuario then gives the starting visibility.
    traduz();
    Set_Usuario();
}

// May be called again after a change of language. The grid and the list are rebuilt as well,
// because level names are copied into their entries as plain text.
void PainelUsuarios::traduz()
{
    m_rotuloUsuario->setText(tr_("Usuário / Admin."));
    m_rotuloSenha->setText(tr_("Senha"));
    GrupoSenhaAdmin->setTitle(tr_("Senha do Administrador"));
    m_textoSenhaAdmin->setText(tr_("O administrador ainda não tem senha. Escolha uma senha de até 4 números e digite-a duas vezes."));
    m_rotuloNovaSenha->setText(tr_("Nova senha"));
    m_rotuloConfirma->setText(tr_("Confirme a senha"));
    BtnDefineSenhaAdmin->setText(tr_("Definir"));
    BtnSaveSenha->setText(tr_("Salvar"));
    BtnAddSenha->setText(tr_("Adicionar"));
    BtnRemoveSenha->setText(tr_("Remover"));
    BtnSaveSenha->setToolTip(tr_("Salvar os usuários"));
    BtnAddSenha->setToolTip(tr_("Adicionar um usuário"));
    BtnRemoveSenha->setToolTip(tr_("Remover o usuário selecionado"));
    GridSenhas->setHorizontalHeaderLabels({tr_("Nível"), tr_("Nome"), tr_("Senha")});
    preencheGrade();
    preencheLista();
}

// Only loads and reports a failure in a message; the grid and the list are refilled by the
// usuariosMudaram handler, not here.
bool PainelUsuarios::carrega(const QString& diretorioBase)
{
    QString erro;
    if (m_usuarios.carrega(diretorioBase, &erro))
        return true;
    My_Message(erro);
    return false;
}

// Rebuilds each cell from the stored users; setItem deletes the item it replaces. A password
// appears as a fixed "****", which tells that one exists but not its length.
void PainelUsuarios::preencheGrade()
{
    const QList<TUsuario>& us = m_usuarios.usuarios();
    GridSenhas->setRowCount(int(us.size()));
    for (int i = 0; i < us.size(); ++i) {
        const QString textos[3] = {nomeNivel(us[i].nivel), us[i].nome, us[i].temSenha() ? QStringLiteral("****") : QString()};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (i == 0 && c == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            GridSenhas->setItem(i, c, item);
        }
    }
    GridSenhas->resizeColumnsToContents();
    // The first two columns get 20 pixels beyond their contents; the last one stretches over what
    // is left.
    for (int c = 0; c < 2; ++c)
        GridSenhas->setColumnWidth(c, GridSenhas->columnWidth(c) + 20);
}

// Keeps the selected position, not the name. With entry 3 of four selected and one user removed, 3
// is no longer below the count of 3 and the selection falls back to 0.
void PainelUsuarios::preencheLista()
{
    const int atual = ComboBoxUsuario->currentIndex();
    // Without the block, clear() and the refill would run ComboBoxUsuarioChange, which empties the
    // password field and logs in again.
    const QSignalBlocker bloqueio(ComboBoxUsuario);
    ComboBoxUsuario->clear();
    // A user without a name is listed by its level.
    for (const TUsuario& u : m_usuarios.usuarios())
        ComboBoxUsuario->addItem(u.nome.isEmpty() ? QStringLiteral("(") + nomeNivel(u.nivel) + QLatin1Char(')') : u.nome);
    ComboBoxUsuario->setCurrentIndex(atual >= 0 && atual < ComboBoxUsuario->count() ? atual : 0);
}

// There is no login button: each change of the text is an attempt with the whole text so far. The
// result is not read here; Set_Usuario shows it through the level.
void PainelUsuarios::MaskEditSenhaChange()
{
    if (ComboBoxUsuario->currentIndex() < 0 && ComboBoxUsuario->count() > 0) {
        // The change handler of the list would clear the password field, and with it the character
        // just typed, so the first user is chosen silently.
        const QSignalBlocker bloqueio(ComboBoxUsuario);
        ComboBoxUsuario->setCurrentIndex(0);
    }
    m_usuarios.login(ComboBoxUsuario->currentIndex(), MaskEditSenha->text());
    Set_Usuario();
}

// Another user means another password: the field is emptied and a login is tried with the empty
// text, so the level no longer rests on the previous user's password.
void PainelUsuarios::ComboBoxUsuarioChange()
{
    if (ComboBoxUsuario->currentIndex() < 0 && ComboBoxUsuario->count() > 0) {
        const QSignalBlocker bloqueio(ComboBoxUsuario);
        ComboBoxUsuario->setCurrentIndex(0);
    }
    // The block and the direct call give exactly one attempt. Relying on textChanged would give
    // none when the field was already empty, and leaving out the block would give two when it was
    // not.
    const QSignalBlocker bloqueio(MaskEditSenha);
    MaskEditSenha->clear();
    MaskEditSenhaChange();
}

// Derives what is shown from m_usuarios alone and keeps nothing itself, so it can be called after
// any change. The comparison relies on the administrator level being numerically above
// NivelInspetor. The group for the administrator's password does not depend on the level, since it
// is needed before anyone can log in as administrator.
void PainelUsuarios::Set_Usuario()
{
    const int nivel = m_usuarios.nivel();
    const bool admin = nivel > NivelInspetor;
    btnSenhaOk->setVisible(nivel != NivelNenhum);
    for (QToolButton* b : {BtnSaveSenha, BtnAddSenha, BtnRemoveSenha})
        b->setEnabled(admin);
    ToolbarSenha->setVisible(admin);
    GridSenhas->setVisible(admin);
    GrupoSenhaAdmin->setVisible(m_usuarios.precisaSenhaAdministrador());
}

void PainelUsuarios::BtnAddSenhaClick()
{
    // The new row appears through usuariosMudaram; the grid is not touched here.
    m_usuarios.adiciona();
}

void PainelUsuarios::BtnRemoveSenhaClick()
{
    const int linha = GridSenhas->currentRow();
    // currentRow() is -1 with no current cell. The last remaining user cannot be removed, so the
    // list does not become empty from here.
    if (linha < 0 || linha >= m_usuarios.usuarios().size() || m_usuarios.usuarios().size() <= 1)
        return;
    const QString texto = tr_("Remover Linha") + QLatin1Char('\n') + QLatin1Char('"') + m_usuarios.usuarios()[linha].nome
        + QStringLiteral("\" ?");
    // Any answer other than Sim keeps the user.
    if (messages().question(texto, false, tr_("ATENÇÃO")) != Resposta::Sim)
        return;
    m_usuarios.remove(linha);
}

void PainelUsuarios::BtnSaveSenhaClick()
{
    QString erro;
    // A failure that comes without a text stays silent; only one with an explanation is shown.
    if (!m_usuarios.salva(&erro) && !erro.isEmpty())
        My_Message(erro);
}

// Both fields are read and then emptied whatever the outcome, so a refused pair has to be typed
// again in full and no digits stay behind. Comparing the two texts is left to
// defineSenhaAdministrador.
void PainelUsuarios::BtnDefineSenhaAdminClick()
{
    const QString a = EditSenhaAdmin->text(), b = EditSenhaAdminConfirma->text();
    EditSenhaAdmin->clear();
    EditSenhaAdminConfirma->clear();
    if (m_usuarios.defineSenhaAdministrador(a, b)) {
        // Selects the administrator's entry without its change handler, which would try a login
        // with an empty password right after the new one was accepted.
        const QSignalBlocker bloqueio(ComboBoxUsuario);
        ComboBoxUsuario->setCurrentIndex(0);
    }
    // Hides the group once precisaSenhaAdministrador() no longer asks for a password; after a
    // refusal it stays open.
    Set_Usuario();
}

// Receives the delegate's value after the editor has closed. The row is passed on as the user's
// index, and the checking of row and value is left to m_usuarios.
void PainelUsuarios::GridSenhasEditCellDone(int coluna, int linha, const QString& texto)
{
    switch (coluna) {
    case 0:
        m_usuarios.defineNivel(linha, texto.toInt());
        break;
    case 1:
        m_usuarios.defineNome(linha, texto);
        break;
    case 2:
        m_usuarios.defineSenha(linha, texto);
        break;
    default:
        break;
    }
    preencheGrade();  // a refused value shows the stored one again
}

} // namespace koru
