#pragma once
// The preferences of the program as a model: the values of the preferences window's controls,
// typed, with the change signals that its change handlers send on (the main window's display
// appliers, the folders, the command-file timer...). The preferences window edits the model;
// every other reader reads it. Values start as the window was designed; the settings file
// fills them at start-up.
#include "core/Cor.h"
#include "frame/IPrincipal.h"

#include <QObject>
#include <QString>

#include <functional>

namespace koru {

struct ValoresPreferencias {
    // "Diretórios"
    QString DirectoryEditBase, DirectoryEditDashBoard, DirectoryEditRotas, DirectoryEditBal, DirectoryBackup;
    // "Janelas": splitter positions in percent, the orientation of each pane (vertical when
    // true) and the arrangement of new windows (0 "Vertical", 1 "Horizontal", 2 "Cascata",
    // 3 "Nenhum").
    int SplitterOpCentral = 51, SplitterOpEsquerdo = 47, SplitterOpDireito = 46;
    bool RadioButtonJanOpEsqV = true, RadioButtonJanOpCentV = false, RadioButtonJanOpDirV = true;
    int rdgrpOrganizarNovaJanela = 0;
    int SpinnerEspessSplit = 10;
    // "Espectros"
    int SpinEditInclinaTexto = 0;
    bool RadioButtonEspLin = true;   // linear amplitude (else logarithmic)
    bool RadioButtonHz = false;      // frequencies in Hz (else kCPM)
    int RadioGroupFiltroIntegral = 0;
    QString NumFreqIntegralPreferencial = QStringLiteral("2");
    int RdGroupFreqVelIni = 0;
    int CmbBoxPrefLinhas = 2;
    int SpinEditFreqPrinc = 5;
    bool chk_Harm_Rot = true;
    // "Gráficos"
    TCor ColorEditFundoGrafico = clBtnFace, ColorEditlinha = clBlack, ColorEditFundoTexto = clSilver;
    TCor ColorEditCursor1 = clRed, ColorEditCursor2 = clBlue, ColorEditCursor3 = clGreen;
    int SpinnerEditLinha = 1, SpinnerFonteSize = 5, SpinnerCursor = 2;
    bool Chk_Grade = false, Chk_MostraFigura = true, RadioButtonFiguraCanto = true;
    int RdGroupTamanhoFigura = 1;
    QString EnderFigura;             // the chart background picture (the main window's)
    QString EnderFiguraOriginal;     // the picture file last chosen
    // "Diversos"
    bool chckbxUpdate = false;
    int RadioGroupIconesLaterias = 0;
    int SpinEditAlarPadrao = 60;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 10;
    bool CheckBoxAcelPadrao = true, CheckBoxICPPadrao = true;
    QString NumIOSensiPadrao = QStringLiteral("100"), EditUnidadePadrao = QStringLiteral("g");
    int SpinEditRearme = 10;
    bool ChkBoxManterAba = false, ChkBoxJanelaFrente = false;
    int SpinEditDecimais = 2;
    bool ChkEscondePastas = true;
    // "A.B.A." (not stored)
    int SpinEditAlaCPB = 60, RzSpinEdit2 = 23;
    QString NumIOFreqIniCPB = QStringLiteral("10");
    // "Comando Externo"
    bool ChkBoxHabilitaComandoExt = false;
    // "Inspeção Sensitiva": menu position (0 top, 1 right, 2 left, 3 bottom) and table font.
    int RdGroupPosicaoMenu = 1, SpinnerFontInspec = 18;

    bool operator==(const ValoresPreferencias&) const = default;
};

// Keeps every value inside what its control can hold: spin ranges, list items (-1 for none;
// no spectrum-lines choice selects "8k"), the table font ("Arial" when empty, at least 5).
void Normaliza(ValoresPreferencias& v);

class ModeloPreferencias : public QObject {
    Q_OBJECT
public:
    explicit ModeloPreferencias(QObject* parent = nullptr);

    const ValoresPreferencias& valores() const { return m_v; }
    // Changes values; every handler whose values changed sends its signal, in the order of
    // the window's controls, and then `alterado`.
    void altera(const std::function<void(ValoresPreferencias&)>& mudanca);
    void define(const ValoresPreferencias& v);

    // What the signal frames read, kept in step with the values.
    const TPreferenciasFrame& frame() const { return m_frame; }

signals:
    void DirectoryEditBaseChange(const QString& texto);
    void DirectoryEditDashBoardChange(const QString& texto);
    void DirectoryEditRotasChange(const QString& texto);
    void DirectoryEditBalChange(const QString& texto);
    void SplitEsquerdoChange();
    void SplitDireitoChange();
    void SplitCentralChange();
    void JanOpEsqV();
    void JanOpCentV();
    void JanOpDirV();
    void SpinnerEspessSplitChange();
    void InclinaTexto();
    void SpinEditFreqPrincChange();
    void Harm_RPM();
    void SetGraficos();
    void Grid_ON();
    void MostraFiguraFundo();
    void IconesLaterias();
    void FonteTabelas();
    void DecimaisChange(int decimais);
    void ComandoExtChange(bool habilitado);
    void PosicaoMenuChange();
    void FonteInspecChange();
    void alterado();

private:
    ValoresPreferencias m_v;
    TPreferenciasFrame m_frame;
};

} // namespace koru
