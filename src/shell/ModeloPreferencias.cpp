/*
 * Holds the preference values, keeps them within range and tells listeners exactly which groups
 * changed. Every change goes through define, which normalises a copy, compares it with the current
 * values, stores it, rebuilds the frame view and only then emits. Normaliza is also applied to the
 * initial values, so readers never meet an out-of-range one. The frame view is a separate
 * converted copy, so it has to be rebuilt with each stored change.
 */
#include "shell/ModeloPreferencias.h"

#include "core/Preferencias.h"

#include <algorithm>

namespace koru {

void Normaliza(ValoresPreferencias& v)
{
    auto faixa = [](int& x, int lo, int hi) { x = std::clamp(x, lo, hi); };
    // A list of n items accepts -1 to n - 1: with 4 items, 7 becomes 3 and -5 becomes -1.
    auto item = [](int& x, int n) { x = std::clamp(x, -1, n - 1); };
    for (int* s : {&v.SplitterOpCentral, &v.SplitterOpEsquerdo, &v.SplitterOpDireito})
        faixa(*s, 0, 100);
    item(v.rdgrpOrganizarNovaJanela, 4);
    faixa(v.SpinnerEspessSplit, 10, 50);
    faixa(v.SpinEditInclinaTexto, 0, 90);
    item(v.RadioGroupFiltroIntegral, 3);
    item(v.RdGroupFreqVelIni, 2);
    item(v.CmbBoxPrefLinhas, 6);
    // This follows the clamp, so any negative choice ends at 2 and this list never stays without a
    // selection.
    if (v.CmbBoxPrefLinhas < 0)
        v.CmbBoxPrefLinhas = 2;
    faixa(v.SpinEditFreqPrinc, 1, 100);
    faixa(v.SpinnerEditLinha, 1, 5);
    faixa(v.SpinnerFonteSize, 1, 5);
    faixa(v.SpinnerCursor, 1, 5);
    item(v.RdGroupTamanhoFigura, 3);
    item(v.RadioGroupIconesLaterias, 3);
    faixa(v.SpinEditAlarPadrao, 10, 200);
    if (v.FontName.isEmpty())
        v.FontName = QStringLiteral("Arial");
    // Only a lower limit applies here, as for SpinnerFontInspec below; large sizes pass unchanged.
    v.FontSize = std::max(v.FontSize, 5);
    faixa(v.SpinEditRearme, 5, 100);
    faixa(v.SpinEditDecimais, Preferencias::DecimaisMin, Preferencias::DecimaisMax);
    faixa(v.SpinEditAlaCPB, 1, 500);
    faixa(v.RzSpinEdit2, 5, 100);
    item(v.RdGroupPosicaoMenu, 4);
    v.SpinnerFontInspec = std::max(v.SpinnerFontInspec, 8);
}

namespace {

// Copies field by field, so a preference added to TPreferenciasFrame reaches the frames only if it
// is also assigned here. Colours pass through CorRGB on the way.
TPreferenciasFrame paraFrame(const ValoresPreferencias& v)
{
    TPreferenciasFrame f;
    f.RdGroupFreqVelIni = v.RdGroupFreqVelIni;
    f.CmbBoxPrefLinhas = v.CmbBoxPrefLinhas;
    f.NumFreqIntegralPreferencial = v.NumFreqIntegralPreferencial;
    f.SpinEditFreqPrinc = v.SpinEditFreqPrinc;
    f.ChkBoxManterAba = v.ChkBoxManterAba;
    f.ChkEscondePastas = v.ChkEscondePastas;
    f.ColorEditlinha = CorRGB(v.ColorEditlinha);
    f.ColorEditCursor1 = CorRGB(v.ColorEditCursor1);
    f.ColorEditCursor2 = CorRGB(v.ColorEditCursor2);
    f.ColorEditCursor3 = CorRGB(v.ColorEditCursor3);
    f.ColorEditFundoTexto = CorRGB(v.ColorEditFundoTexto);
    f.ColorEditFundoGrafico = CorRGB(v.ColorEditFundoGrafico);
    f.SpinnerEditLinha = v.SpinnerEditLinha;
    f.SpinnerCursor = v.SpinnerCursor;
    f.SpinnerFonteSize = v.SpinnerFonteSize;
    f.SpinEditInclinaTexto = v.SpinEditInclinaTexto;
    f.Chk_Grade = v.Chk_Grade;
    f.RadioButtonEspLin = v.RadioButtonEspLin;
    f.Chk_MostraFigura = v.Chk_MostraFigura;
    f.RadioButtonFiguraCanto = v.RadioButtonFiguraCanto;
    f.EnderFigura = v.EnderFigura;
    f.RadioGroupIconesLaterias = v.RadioGroupIconesLaterias;
    f.SpinnerEspessSplit = v.SpinnerEspessSplit;
    f.SplitterOpCentral = v.SplitterOpCentral;
    f.SplitterOpEsquerdo = v.SplitterOpEsquerdo;
    f.SplitterOpDireito = v.SplitterOpDireito;
    f.DirectoryBackup = v.DirectoryBackup;
    return f;
}

// Takes pointers to members of possibly different types and is true as soon as one of them differs
// between a and b.
template <class... M>
bool mudou(const ValoresPreferencias& a, const ValoresPreferencias& b, M... campos)
{
    return ((a.*campos != b.*campos) || ...);
}

} // namespace

ModeloPreferencias::ModeloPreferencias(QObject* parent) : QObject(parent)
{
    // The frame view is built from normalised values, and nothing is emitted since no receiver can
    // be connected yet.
    Normaliza(m_v);
    m_frame = paraFrame(m_v);
}

// The callback edits a copy, so several changes made in it reach the listeners as one round of
// signals.
void ModeloPreferencias::altera(const std::function<void(ValoresPreferencias&)>& mudanca)
{
    ValoresPreferencias n = m_v;
    mudanca(n);
    define(n);
}

void ModeloPreferencias::define(const ValoresPreferencias& valores)
{
    using V = ValoresPreferencias;
    // Normalising before the comparison means a request that clamps back to the current value
    // sends nothing: with SpinEditRearme at 5, asking for 3 gives 5 again and returns early.
    ValoresPreferencias n = valores;
    Normaliza(n);
    if (n == m_v)
        return;
    // The old values are kept for the comparisons below, because m_v is replaced before the first
    // signal. Since a and n are locals, a directly connected slot that calls define runs a full
    // round of its own, after which this one continues with its own pair.
    const ValoresPreferencias a = m_v;
    m_v = n;
    m_frame = paraFrame(n);
    // Every receiver sees the new values whatever it reads.
    if (mudou(a, n, &V::DirectoryEditBase))
        emit DirectoryEditBaseChange(n.DirectoryEditBase);
    if (mudou(a, n, &V::DirectoryEditDashBoard))
        emit DirectoryEditDashBoardChange(n.DirectoryEditDashBoard);
    if (mudou(a, n, &V::DirectoryEditRotas))
        emit DirectoryEditRotasChange(n.DirectoryEditRotas);
    if (mudou(a, n, &V::DirectoryEditBal))
        emit DirectoryEditBalChange(n.DirectoryEditBal);
    if (mudou(a, n, &V::SplitterOpEsquerdo))
        emit SplitEsquerdoChange();
    if (mudou(a, n, &V::SplitterOpDireito))
        emit SplitDireitoChange();
    if (mudou(a, n, &V::SplitterOpCentral))
        emit SplitCentralChange();
    if (mudou(a, n, &V::RadioButtonJanOpEsqV))
        emit JanOpEsqV();
    if (mudou(a, n, &V::RadioButtonJanOpCentV))
        emit JanOpCentV();
    if (mudou(a, n, &V::RadioButtonJanOpDirV))
        emit JanOpDirV();
    if (mudou(a, n, &V::SpinnerEspessSplit))
        emit SpinnerEspessSplitChange();
    // Fields listed together share one signal, sent once even when several of them changed.
    if (mudou(a, n, &V::SpinEditInclinaTexto, &V::SpinnerFonteSize))
        emit InclinaTexto();
    if (mudou(a, n, &V::SpinEditFreqPrinc))
        emit SpinEditFreqPrincChange();
    if (mudou(a, n, &V::chk_Harm_Rot))
        emit Harm_RPM();
    if (mudou(a, n, &V::ColorEditFundoGrafico, &V::ColorEditlinha, &V::ColorEditFundoTexto, &V::ColorEditCursor1,
              &V::ColorEditCursor2, &V::ColorEditCursor3, &V::SpinnerEditLinha, &V::SpinnerCursor))
        emit SetGraficos();
    if (mudou(a, n, &V::Chk_Grade))
        emit Grid_ON();
    if (mudou(a, n, &V::Chk_MostraFigura, &V::RadioButtonFiguraCanto, &V::EnderFigura))
        emit MostraFiguraFundo();
    if (mudou(a, n, &V::RadioGroupIconesLaterias))
        emit IconesLaterias();
    if (mudou(a, n, &V::FontName, &V::FontSize))
        emit FonteTabelas();
    if (mudou(a, n, &V::SpinEditDecimais)) {
        // The shared decimals setting is updated before the signal, so a receiver that reads it
        // from Preferencias gets the new number.
        Preferencias::instance().setDecimais(n.SpinEditDecimais);
        emit DecimaisChange(n.SpinEditDecimais);
    }
    if (mudou(a, n, &V::ChkBoxHabilitaComandoExt))
        emit ComandoExtChange(n.ChkBoxHabilitaComandoExt);
    if (mudou(a, n, &V::RdGroupPosicaoMenu))
        emit PosicaoMenuChange();
    if (mudou(a, n, &V::SpinnerFontInspec))
        emit FonteInspecChange();
    // Sent last for any difference at all, and it is the only notice for fields without a signal
    // of their own, such as DirectoryBackup, RadioButtonHz or CmbBoxPrefLinhas.
    emit alterado();
}

} // namespace koru
