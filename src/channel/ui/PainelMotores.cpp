/*
 * Shows the motor catalogue as a form of three combo boxes and five read-only fields. Choices run
 * down a chain: the maker handler refills the frames and calls the frame handler, which fills the
 * bearings and calls the pole handler for the rotor slots. The item index of a combo is used
 * directly as the catalogue index, so FabricantesMotor and CatalogoMotores() must keep the same
 * order.
 */
#include "channel/ui/PainelMotores.h"

#include "core/Tipos.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/ui/Traducao.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace koru {

TPainelMotores::TPainelMotores(QWidget* pai) : QFrame(pai)
{
    setObjectName(QStringLiteral("PanelMotores"));
    auto* f = new QFormLayout(this);
    f->setContentsMargins(8, 8, 8, 8);
    CmBoxMotores = new QComboBox(this);
    for (const QString& m : FabricantesMotor)
        CmBoxMotores->addItem(m);
    // QComboBox selects the first item added to an empty list, so the index is put back to -1.
    // ControlDropDownMotoresDropDown relies on this to tell that no maker was chosen yet.
    CmBoxMotores->setCurrentIndex(-1);
    ComboBoxCarcaca = new QComboBox(this);
    ComboBoxCarcaca->setMinimumWidth(120);
    ComboBoxNrPolos = new QComboBox(this);
    for (const char* p : {"2", "4", "6", "8"})
        ComboBoxNrPolos->addItem(QString::fromLatin1(p));
    ComboBoxNrPolos->setCurrentIndex(-1);
    f->addRow(elementos::rotulo(this, "Fabricante"), CmBoxMotores);
    f->addRow(elementos::rotulo(this, "Carcaça"), ComboBoxCarcaca);
    f->addRow(elementos::rotulo(this, "Nr. Polos"), ComboBoxNrPolos);
    // The pointer comes in by reference, so the call both creates the field and stores it in the
    // member.
    auto campo = [this, f](QLineEdit*& e, const char* texto) {
        e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setMinimumWidth(120);
        f->addRow(elementos::rotulo(this, texto), e);
    };
    campo(LabeledEditRolLA, "Rolamento LA");
    campo(LabeledEditRolLOA, "Rolamento LOA");
    campo(LabeledEditRolOp_LA, "Rol. LA Opcional");
    campo(LabeledEditRolOp_LOA, "Rol. LOA Opcional");
    campo(LabeledEditRanhura, "Nr. Ranhuras Rotor");
    // The slot count field is left out, so a double click on it starts no bearing search.
    for (QLineEdit* e : {LabeledEditRolLA, LabeledEditRolLOA, LabeledEditRolOp_LA, LabeledEditRolOp_LOA}) {
        defineDica(e, "Dois cliques para buscar o rolamento");
        e->installEventFilter(this);
    }
    // activated comes only from the user's choice, not from setCurrentIndex. The handlers can
    // therefore set the other combos without re-entry, but must call the next handler themselves.
    connect(CmBoxMotores, &QComboBox::activated, this, &TPainelMotores::CmBoxMotoresChange);
    connect(ComboBoxCarcaca, &QComboBox::activated, this, &TPainelMotores::ComboBoxCarcacaChange);
    connect(ComboBoxNrPolos, &QComboBox::activated, this, &TPainelMotores::ComboBoxNrPolosChange);
}

void TPainelMotores::ControlDropDownMotoresDropDown()
{
    if (CmBoxMotores->currentIndex() < 0) {
        CmBoxMotores->setCurrentIndex(0);
        CmBoxMotoresChange();
    }
}

void TPainelMotores::CmBoxMotoresChange()
{
    const int m = CmBoxMotores->currentIndex();
    ComboBoxCarcaca->clear();
    if (m < 0 || m >= int(CatalogoMotores().size()))
        return;
    for (const QString& c : CatalogoMotores()[size_t(m)].Carcacas)
        ComboBoxCarcaca->addItem(c);
    // A new maker drops the earlier pole choice: with "6" selected, the combo returns to index 0,
    // "2".
    ComboBoxCarcaca->setCurrentIndex(0);
    ComboBoxNrPolos->setCurrentIndex(0);
    ComboBoxCarcacaChange();
}

void TPainelMotores::ComboBoxCarcacaChange()
{
    const int m = CmBoxMotores->currentIndex();
    const int c = ComboBoxCarcaca->currentIndex();
    if (m < 0 || m >= int(CatalogoMotores().size()))
        return;
    const TCatalogoMotor& cat = CatalogoMotores()[size_t(m)];
    // The index is -1 when the maker has no frames, since the combo is then empty.
    if (c < 0 || c >= cat.numeroCarcacas())
        return;
    LabeledEditRolLA->setText(cat.RolLA[size_t(c)]);
    LabeledEditRolLOA->setText(cat.RolLOA[size_t(c)]);
    LabeledEditRolOp_LA->setText(cat.rolOpLA(c));
    LabeledEditRolOp_LOA->setText(cat.rolOpLOA(c));
    ComboBoxNrPolosChange();
}

void TPainelMotores::ComboBoxNrPolosChange()
{
    const int m = CmBoxMotores->currentIndex();
    if (m < 0 || m >= int(CatalogoMotores().size()))
        return;
    LabeledEditRanhura->setText(
        CatalogoMotores()[size_t(m)].textoRanhuras(ComboBoxCarcaca->currentIndex(), ComboBoxNrPolos->currentIndex()));
}

bool TPainelMotores::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        // An empty field falls through to the base class. Returning true consumes the double
        // click, so the line edit does not also select a word.
        if (auto* campo = qobject_cast<QLineEdit*>(o); campo && !campo->text().isEmpty()) {
            emit buscaRolamento(campo->text());
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

} // namespace koru
