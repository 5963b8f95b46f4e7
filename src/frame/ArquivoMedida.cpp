// The measurement file (".KORU8"): the names of a set-up's folder and files, the writer and
// the reader. An INI text in Windows-1252: header values in [Geral], once-per-revolution pulse
// positions in [Fase], spectrum notes in [Notas], the waveform in the two-character sample code
// in [Tempo] and the principal-frequency table in [Freq_Pri]. The spectrum is not stored; the
// reader recomputes it from the waveform.
#include "frame/FrameSinal.h"

#include "core/Amostras.h"
#include "core/Espectro.h"
#include "core/Geral.h"
#include "core/ZuvFFT.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

const QString SGeral = QStringLiteral("Geral");
const QString SFase = QStringLiteral("Fase");
const QString SNotas = QStringLiteral("Notas");
const QString STempo = QStringLiteral("Tempo");
const QString SFreqPri = QStringLiteral("Freq_Pri");

constexpr int AmostrasPorChave = 512;
constexpr float FSPulsos = 16000.0f;

// The open configuration relative to the base data folder, with '\' separators as stored in
// documents; empty when it does not lie inside the base folder.
QString configRelativa(const IPrincipal& p) { return caminhoRelativo(p.DiretorioBase(), p.NomeConfig()); }

// A real number of the file: either decimal separator; no number gives false.
bool leReal(const QString& texto, double& v)
{
    QString s = texto.trimmed();
    AjustaSeparadorDecimal(s);
    return TryStrToFloat(s, v);
}

float leSingle(const IniFile& ini, const QString& chave)
{
    double v = 0;
    return leReal(ini.ReadString(SGeral, chave, QStringLiteral("0")), v) ? float(v) : 0.0f;
}

// The band-1 value of a waveform as the waveform chart measures it: over the samples from
// LimiteSinal to NP - LimiteSinal, the peak-to-peak value for the envelope and other sensors,
// the peak for acceleration and velocity.
float valorPicoDe(const std::vector<float>& s, int np, int limite, int norma)
{
    const int fim = std::min(np - limite, int(s.size()) - 1);
    float maior = 0, menor = 1e11f;
    for (int i = limite; i <= fim; ++i) {
        maior = std::max(maior, s[size_t(i)]);
        menor = std::min(menor, s[size_t(i)]);
    }
    if (fim < limite)
        return 0.0f;
    return (norma == 0 || norma == 3) ? maior - menor : std::max(std::fabs(menor), maior);
}

// The band-0 value of a spectrum as the spectrum chart measures it: 0.366 times the root of the
// sum of the squared lines.
float valorRMSDe(const std::vector<float>& amp)
{
    double soma2 = 0;
    for (float y : amp)
        soma2 += double(y) * y;
    return float(std::sqrt(soma2) * 0.366);
}

void janelaHannArquivo(std::vector<float>& x)
{
    constexpr std::array<double, 2> hann = {0.5, 0.5};
    const std::array<float, 2> ganhos = CosineWindow(x, hann);
    ScaleArray(x, 1.0f / ganhos[0]);
}

// Why a tab has no folder for its files (MontaNome left its names empty), for the user.
QString motivoSemPasta(const QString& canal, const QString& setup)
{
    for (const QString& nome : {canal, setup})
        if (const QString motivo = motivoNomeLongo(nome); !motivo.isEmpty())
            return motivo;
    return tr_("Pasta de dados ou nome do ponto inválido") + QStringLiteral(": ") + canal;
}

} // namespace

void TFrameSinal::MontaNome()
{
    if (Norma.Index == 0 && ComboBoxFiltro > MaxIndexFreqEnvelope) {
        ComboBoxFiltro = MaxIndexFreqEnvelope;
        ComboBoxLinhasChange();
    }
    Norma.Nome = Norma.Caption + QLatin1Char(' ') + ComboBoxFiltroItens.value(ComboBoxFiltro) + QLatin1Char(' ')
                 + ComboBoxLinhasItens.value(ComboBoxLinhas);
    const QString canal = m_canal->EditNomeCanal().trimmed();
    m_canal->SetEditNomeCanal(canal);
    // The channel name and the set-up name become folder names only when they are safe names.
    // The data folder lies inside the base data folder (when one is set).
    const QString pastaCanal = PastaDoCanal(m_principal->DiretorioDados(), m_principal->DiretorioBase(), canal);
    if (pastaCanal.isEmpty() || !nomeSeguro(Norma.Nome)) {
        GaranteHistorico();
        DiretorioDeDados.clear();
        NomeHistorico.clear();
        NomeHistoricoCPB.clear();
    } else {
        const QString pasta = pastaCanal + Norma.Nome + QLatin1Char('/');
        // A history that waits is read under the name it was left with.
        if (m_historicoPendente && pasta + Norma.Nome + QStringLiteral(".HST9") != NomeHistorico)
            GaranteHistorico();
        DiretorioDeDados = pasta;
        NomeHistorico = DiretorioDeDados + Norma.Nome + QStringLiteral(".HST9");
        NomeHistoricoCPB = DiretorioDeDados + Norma.Nome + QStringLiteral(".HSTABA");
    }
    if (Dados.DataHora == 0)
        Dados.DataHora = agoraNumero();
    NomeArquivoSinal = DiretorioDeDados.isEmpty()
                           ? QString()
                           : DiretorioDeDados + NomeArquivoDaData(Dados.DataHora) + QStringLiteral(".KORU8");
}

bool TFrameSinal::SalvaSinal()
{
    QString erro;
    auto falha = [this, &erro] {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + NomeArquivoSinal
                   + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        SalvouSinal = false;
        return false;
    };
    if (NomeArquivoSinal.isEmpty()) {
        erro = motivoSemPasta(m_canal->EditNomeCanal().trimmed(), Norma.Nome);
        return falha();
    }
    const QFileInfo info(NomeArquivoSinal);
    if (!criaPastas(info.absolutePath(), &erro))
        return falha();
    IniFile ini;
    if (!ini.load(NomeArquivoSinal, &erro))
        return falha();

    const QChar sep = FormatSettings::current().decimalSeparator();
    // "Pico" is also the full scale of the stored waveform. While the chart shows a derived
    // signal (integrated, band-filtered, bands excluded) band 1 holds that signal's peak, which
    // would clip or coarsen the measured waveform: the file then takes the measured waveform's own.
    const float pico = &SinalMostrado() == &Dados.Sinal
                           ? Dados.Bandas[1]
                           : valorPicoDe(Dados.Sinal, Adquirido.NP, LimiteSinal, Norma.Index);
    ini.WriteString(SGeral, QStringLiteral("NomeConfig"), configRelativa(*m_principal));
    ini.WriteString(SGeral, QStringLiteral("Nome"), info.fileName());
    ini.WriteString(SGeral, QStringLiteral("Data"), FloatToStr(Dados.DataHora));
    ini.WriteString(SGeral, QStringLiteral("Sensi"), m_canal->NumIOSensiTexto());
    ini.WriteInteger(SGeral, QStringLiteral("Ganho"), m_canal->ComboBoxGanho());
    ini.WriteFloat(SGeral, QStringLiteral("Pico"), pico, sep);
    // Likewise "RMS": while the charts show a derived signal (integrated, in another unit,
    // band-filtered or with bands excluded) the file keeps the measured spectrum's own.
    const bool medidoMostrado = &SinalMostrado() == &Dados.Sinal && &EspectroMostrado() == &Dados.AmpF;
    const float rms = medidoMostrado ? Dados.Bandas[0] : valorRMSDe(Dados.AmpF);
    ini.WriteFloat(SGeral, QStringLiteral("RMS"), rms, sep);
    ini.WriteFloat(SGeral, QStringLiteral("RPM"), Dados.RPM, sep);
    ini.WriteString(SGeral, QStringLiteral("Temperatura"), FormataValor(Dados.Temperatura));
    ini.WriteInteger(SGeral, QStringLiteral("Norma"), Norma.Index);
    ini.WriteString(SGeral, QStringLiteral("NormaNome"), Norma.Nome);
    ini.WriteInteger(SGeral, QStringLiteral("NP"), Norma.IndexPontos);
    ini.WriteInteger(SGeral, QStringLiteral("FQ"), Norma.IndexFreq);
    ini.WriteInteger(SGeral, QStringLiteral("Acel"), m_canal->RdBtnAcel() ? 1 : 0);

    // The sections rewritten below start empty, so nothing of an earlier content survives in them.
    for (const QString& s : {SFase, SNotas, STempo, SFreqPri})
        ini.EraseSection(s);

    // [Fase]: K00 holds the first 513 indexes, every following key 512. Indexes the code
    // cannot hold (above 17855, possible with 32768 samples) are left out and counted.
    {
        std::vector<int> validos;
        validos.reserve(Tabela_K0.size());
        for (int k : Tabela_K0)
            if (k >= 0 && k <= IndiceK0Max)
                validos.push_back(k);
        MarcasDescartadas = int(Tabela_K0.size() - validos.size());
        if (MarcasDescartadas > 0)
            qWarning("%s: %d once-per-revolution marks lie beyond the file's code and were left out",
                     qPrintable(NomeArquivoSinal), MarcasDescartadas);
        size_t pos = 0;
        for (int c = 0; pos < validos.size(); ++c) {
            const size_t n = std::min(validos.size() - pos, size_t(c == 0 ? AmostrasPorChave + 1 : AmostrasPorChave));
            QByteArray texto;
            AnexaIndicesK0(texto, std::span<const int>(validos).subspan(pos, n));
            ini.writeRaw(SFase, QStringLiteral("K0") + QString::number(c), texto);
            pos += n;
        }
    }

    // [Notas]
    for (int i = 0; i < int(GridNotas.size()); ++i) {
        const TNotaFrame& n = GridNotas[size_t(i)];
        if (n.Texto.isEmpty())
            continue;
        const QString k = QString::number(i);
        ini.WriteString(SNotas, QStringLiteral("Nota") + k, CodificaQuebraLinha(n.Texto));
        ini.WriteInteger(SNotas, QStringLiteral("X") + k, n.X);
        ini.WriteInteger(SNotas, QStringLiteral("Y") + k, n.Y);
        ini.WriteInteger(SNotas, QStringLiteral("Show") + k, n.Show ? 1 : 0);
    }

    // [Tempo]: Sinal1 holds samples 0..513, every following key 512, and the last key the
    // remainder (written also when empty). A flat waveform (full scale 0) is stored as the code
    // of zero for every sample.
    {
        const float fs = pico;
        const bool plano = !(std::isfinite(fs) && fs != 0.0f);
        QByteArray zero;
        AnexaAmostras(zero, std::array<float, 1>{0.0f}, 1.0f);
        const std::span<const float> sinal(Dados.Sinal);
        size_t pos = 0;
        for (int n = 1;; ++n) {
            const size_t tam = n == 1 ? AmostrasPorChave + 2 : AmostrasPorChave;
            const bool cheio = sinal.size() - pos >= tam;
            const size_t conta = cheio ? tam : sinal.size() - pos;
            QByteArray texto;
            if (plano)
                texto = zero.repeated(qsizetype(conta));
            else
                AnexaAmostras(texto, sinal.subspan(pos, conta), fs);
            ini.writeRaw(STempo, QStringLiteral("Sinal") + QString::number(n), texto);
            pos += conta;
            if (!cheio)
                break;
        }
    }

    // [Freq_Pri]
    ini.WriteString(SFreqPri, QStringLiteral("UF"), GridPrincFreq.TituloFreq);
    for (int e = 1; e <= GridPrincFreq.Freq.size(); ++e) {
        ini.WriteString(SFreqPri, QStringLiteral("FP") + QString::number(e), GridPrincFreq.Freq.value(e - 1));
        ini.WriteString(SFreqPri, QStringLiteral("AP") + QString::number(e), GridPrincFreq.Amp.value(e - 1));
    }

    if (!ini.save(&erro))
        return falha();
    SalvouSinal = true;
    return true;
}

bool TFrameSinal::ButtonSalvarSinalClick()
{
    GaranteHistorico();
    if (!DiretorioDeDados.isEmpty())
        QDir().mkpath(DiretorioDeDados);
    if (!NomeArquivoSinal.isEmpty() && QFileInfo::exists(NomeArquivoSinal)
        && messages().question(tr_("Arquivo já existe. Reescrever?")) != Resposta::Sim)
        return false;
    Salvando = true;
    const bool ok = SalvaSinal();
    // The trend row follows only a measurement that is on disk.
    if (ok && !ArquivosActive)
        SalvaLinhaHistorico();
    Salvando = false;
    if (!ok)
        return false;
    // A saved measurement keeps its set-up.
    ButtonSalvarSinal.Enabled = false;
    SetupHabilitado = false;
    AposSalvar();
    return true;
}

void TFrameSinal::AbreArquivo()
{
    GaranteHistorico();
    if (NomeArquivoSinal.isEmpty() || !QFileInfo(NomeArquivoSinal).isFile()) {
        LimpaGraficos();
        return;
    }
    IniFile ini;
    if (!ini.load(NomeArquivoSinal)) {
        LimpaGraficos();
        return;
    }
    ColetorUsado = ini.ReadString(SGeral, QStringLiteral("Coletor"));

    // "Data": a day number, or an older file's date text, which is rewritten as a number. A text
    // that is neither counts as no date.
    {
        double v = 0;
        const QString texto = ini.ReadString(SGeral, QStringLiteral("Data"), QStringLiteral("0"));
        if (leReal(texto, v)) {
            Dados.DataHora = v;
        } else {
            QString ajustado = texto.trimmed();
            AjustaSeparadorDecimal(ajustado);
            if (TryStrToDateTime(ajustado, v)) {
                Dados.DataHora = v;
                ini.WriteString(SGeral, QStringLiteral("Data"), FloatToStr(v));
            } else {
                Dados.DataHora = 0;
            }
        }
    }
    if (Dados.DataHora == 0)
        return;

    Dados.Bandas[1] = leSingle(ini, QStringLiteral("Pico"));
    Dados.Bandas[0] = leSingle(ini, QStringLiteral("RMS"));
    if (Dados.Bandas[0] != 0)
        Dados.Bandas[2] = Dados.Bandas[1] / Dados.Bandas[0];
    Dados.Temperatura = leSingle(ini, QStringLiteral("Temperatura"));
    Dados.RPM = leSingle(ini, QStringLiteral("RPM"));

    if (NomeArquivoSinalOld == NomeArquivoSinal) {
        if (ini.isModified())
            ini.save();
        return;
    }
    NomeArquivoSinalOld = NomeArquivoSinal;
    IndexPontosAnt = Norma.IndexPontos;
    IndexFreqAnt = Norma.IndexFreq;
    const int np = Adquirido.NP;
    const float taqu = Adquirido.Taqu;
    Max.Tempo = float(np) * taqu;
    StepHz = StepHzMedia(taqu, np) / 2;

    // Notes.
    for (int i = 0; i < int(GridNotas.size()); ++i) {
        const QString k = QString::number(i);
        TNotaFrame& n = GridNotas[size_t(i)];
        n.Texto = DecodificaQuebraLinha(ini.ReadString(SNotas, QStringLiteral("Nota") + k));
        n.X = ini.ReadInteger(SNotas, QStringLiteral("X") + k, 500);
        n.Y = ini.ReadInteger(SNotas, QStringLiteral("Y") + k, 40 * i + 1);
        n.Show = ini.ReadBool(SNotas, QStringLiteral("Show") + k, false);
    }
    MostraNotas();

    // Pulses.
    {
        QByteArray k0;
        QByteArray parte;
        for (int c = 0; ini.readRaw(SFase, QStringLiteral("K0") + QString::number(c), &parte); ++c)
            k0 += parte;
        Tabela_K0.clear();
        DecodificaIndicesK0(k0, Tabela_K0);
    }

    {
        double s = 0;
        Sensi = leReal(ini.ReadString(SGeral, QStringLiteral("Sensi"), QStringLiteral("0")), s) ? float(s) : 0.0f;
    }
    m_canal->SetRdBtnAcel(ini.ReadBool(SGeral, QStringLiteral("Acel"), true));

    // The file follows the open configuration; its set-up keys stay as written.
    const QString rel = configRelativa(*m_principal);
    if (!rel.isEmpty() && ini.ReadString(SGeral, QStringLiteral("NomeConfig")) != rel)
        ini.WriteString(SGeral, QStringLiteral("NomeConfig"), rel);

    // Waveform: decoded pair by pair with the full scale of the peak.
    Dados.Sinal.assign(size_t(np), 0.0f);
    Adquirido.Sinal.assign(size_t(np), 0.0f);
    const float fs = Dados.Bandas[1];
    QByteArray parte;
    bool temSinal1 = false;
    int k = 0;
    for (int n = 1; ini.readRaw(STempo, QStringLiteral("Sinal") + QString::number(n), &parte); ++n) {
        if (n == 1)
            temSinal1 = !parte.isEmpty();
        // A pair never spans two keys; samples beyond NP are ignored.
        if (k < np)
            k += int(DecodificaAmostras(parte, fs, std::span<float>(Dados.Sinal).subspan(size_t(k))));
    }
    std::copy(Dados.Sinal.begin(), Dados.Sinal.end(), Adquirido.Sinal.begin());
    if (ini.isModified())
        ini.save();
    if (!temSinal1) {
        LimpaGraficos();
        return;
    }

    // The final RMS spectrum of 2*NP lines from the stored waveform.
    const float fc = ValorFreqIntegral();
    const double dt = double(taqu) / 1000.0;
    janelaHannArquivo(Adquirido.Sinal);
    Adquirido.Spec.assign(size_t(2 * np), TFFTComplex{});
    Adquirido.AmpF.assign(size_t(2 * np), 0.0f);
    Dados.AmpF.assign(size_t(2 * np), 0.0f);
    ZoomDFT(Adquirido.Sinal, 0, dt, Adquirido.Spec, 0, StepHz);
    ZeraBaixasFrequencias(Adquirido.Spec, StepHz, fc);
    Magnitude(Adquirido.Spec, Adquirido.AmpF);
    Magnitude(Adquirido.Spec, Dados.AmpF);
    ScaleArray(Dados.AmpF, 1.4142f / float(int(Adquirido.Sinal.size()) - 1));
    Dados.MaxAmpF = 0;
    for (float a : Dados.AmpF)
        Dados.MaxAmpF = std::max(Dados.MaxAmpF, a);

    IniGraficos();
    BtnIntegral.Enabled = Norma.Index == 1 || Norma.Index == 2;
    if (BtnIntegral.Enabled) {
        // The integration takes the NP-line peak spectrum at the per-average spacing, as the
        // live pipeline hands it over; it is formed from the stored waveform.
        const float passo = StepHz * 2;
        MediaSpec.Spec.assign(size_t(np), TFFTComplex{});
        ZoomDFT(Dados.Sinal, 0, dt, MediaSpec.Spec, 0, passo);
        const float escala = 2.0f / float(np - 1);
        for (TFFTComplex& z : MediaSpec.Spec) {
            z.real *= escala;
            z.imag *= escala;
        }
        ZeraBaixasFrequencias(MediaSpec.Spec, passo, fc);
        const float salvo = StepHz;
        StepHz = passo;
        IntegraSinal();
        StepHz = salvo;
    }
    m_canal->SetEditRPM(Dados.RPM);
    m_principal->MostraTemperatura(FloatToStrFixed(Dados.Temperatura, 1) + QStringLiteral(" C"));

    m_graficos->Limpa(TGrafico::Tempo);
    if (CkBxFiltraBandas)
        GeraSinalExclBandas();
    // With "Filtro" down the band filter between the cursors is taken from this measurement,
    // never left from the one shown before.
    if (BtnFiltraFaixa)
        FiltraBanda();
    GraficoTempo();
    m_graficos->Limpa(TGrafico::Freq);
    if (CheckBoxVerBandas) {
        CheckBoxVerBandasClick();
    } else {
        GraficoFreq();
        MarcaK0();
        LegendaFreq();
    }
    GetAlarme();
    CalculaBode();
    m_canal->Calcula_Diag_IA(*this);
}

} // namespace koru
