// What the acquisition reads and sets on the channel window beside its sensor commands: the
// sensor choices, the speed field, the captions and panes, the controls locked while it reads.
#include "channel/ui/FrmCanal.h"

#include "frame/Alarmes.h"
#include "frame/ui/FrameSinalWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace koru {

bool TFrmCanal::GanhoAutomatico() const { return CheckBoxGanhoAuto->isChecked(); }

bool TFrmCanal::VerificaCabo() const { return ckbxCabo->isChecked(); }

bool TFrmCanal::UsaK0() const { return BtnK0->isChecked(); }

void TFrmCanal::LimpaEditRPM() { EditRPMEdit->clear(); }

void TFrmCanal::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
    m_naoLido = tr_("Não Lido");
}

void TFrmCanal::AbasEmVermelho()
{
    const QColor vermelho = QColor::fromRgb(QRgb(*CorDoAlarme(3)));
    for (int j = 0; j < NumeroAbas(); ++j)
        PageControlCanal->tabBar()->setTabData(j, vermelho);
    PageControlCanal->tabBar()->update();
}

void TFrmCanal::TrazParaFrente()
{
    if (isMinimized())
        showNormal();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    raise();
}

void TFrmCanal::AbreDropDownCanal()
{
    // Shown without waiting for it, so that the acquisition goes on to its end.
    if (QMenu* m = ControlDropDownCanal->menu(); m && ControlDropDownCanal->isVisible())
        m->popup(ControlDropDownCanal->mapToGlobal(QPoint(0, ControlDropDownCanal->height())));
}

void TFrmCanal::SetDropDownCanalHabilitado(bool h) { ControlDropDownCanal->setEnabled(h); }

void TFrmCanal::SetEditNomeCanalHabilitado(bool h) { EditNomeCanalEdit->setEnabled(h); }

void TFrmCanal::HabilitaSensor()
{
    RdBtnAcelBotao->setEnabled(true);
    CheckBoxICP->setEnabled(true);
    EditNomeCanalEdit->setEnabled(true);
}

TFrameSinal* TFrmCanal::FrameAba(int j) const { return Frame(j); }

} // namespace koru
