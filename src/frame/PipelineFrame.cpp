// The signal pipeline of a measurement: each average's sample line becomes a scaled waveform
// and a spectrum that is averaged; after the last average the final waveform, the final RMS
// spectrum of 2*NP lines and the integrated signal are built. Also the derived signals the
// user switches on afterwards (excluded bands, band filter), the 1x..5x values and the
// principal frequencies, and the waveform and spectrum drawings with their overall values.
#include "frame/FrameSinal.h"

#include "core/Amostras.h"
#include "core/Espectro.h"
#include "core/Geral.h"
#include "core/ZuvFFT.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

constexpr std::array<double, 2> Hann = {0.5, 0.5};

int arredonda(double x) { return int(std::nearbyint(x)); }

// Clears the lines of the active exclusion ranges of the alarm bands. The ranges count lines
// of the final spectrum; a spectrum whose lines are `passo` final lines apart (2 during the
// averages) clears the lines that fall inside them.
void excluiFaixas(const TAlarme& alarme, std::vector<float>& amp, int passo)
{
    const int n = int(amp.size());
    for (int b = 0; b < NumeroBandas; ++b) {
        if (!alarme.ExclAtivo[size_t(b)])
            continue;
        const int sup = alarme.ExclSup[size_t(b)];
        if (sup < 0)
            continue;
        const int ini = (std::max(alarme.ExclInf[size_t(b)], 0) + passo - 1) / passo;
        const int fim = std::min(sup / passo, n - 1);
        for (int i = ini; i <= fim; ++i)
            amp[size_t(i)] = 0;
    }
}

// Hann window divided by its coherent gain.
void janelaHann(std::vector<float>& x)
{
    const std::array<float, 2> ganhos = CosineWindow(x, Hann);
    ScaleArray(x, 1.0f / ganhos[0]);
}

} // namespace

std::vector<float>& TFrameSinal::work(int n)
{
    thread_local std::vector<float> w;
    w.resize(size_t(n));
    return w;
}

int TFrameSinal::DecodificaSinal()
{
    const int k = ContaMedia - 1;
    const int np = Adquirido.NP;
    if (k < 0 || k >= int(StrDados.size()) || np <= 0)
        return 0;
    // Decoded apart first: only a whole record replaces the samples and the pulses.
    std::vector<float> amostras(size_t(np), 0.0f);
    std::vector<int> k0;
    const int n = int(koru::DecodificaSinal(StrDados[size_t(k)], amostras, k0));
    if (n != np)
        return n;
    Adquirido.Sinal.swap(amostras);
    Tabela_K0.swap(k0);
    // Without a speed the pulses are not kept.
    if (Dados.RPM == 0.0f)
        Tabela_K0.clear();
    return n;
}

void TFrameSinal::EscalaSinal(std::vector<float>& x) const
{
    const int g = std::clamp(m_canal->ComboBoxGanho(), 0, int(TabelaGanho.size()) - 1);
    float a = float(TabelaGanho[size_t(g)]) * Sensi / 2.0f;
    // Counts become m/s2 instead of g, except for the envelope.
    if (m_canal->RdBtnAcel() && Norma.Index != 0)
        a = a / FatorG;
    for (float& v : x)
        v = v / a;
}

bool TFrameSinal::GeraGrafico()
{
    const int np = Adquirido.NP;
    const float fc = ValorFreqIntegral();
    const double dt = double(Adquirido.Taqu) / 1000.0;

    if (!m_principal->MenuMqVirtual() && !m_principal->ImportaWave()) {
        const int n = DecodificaSinal();
        if (n != np) {
            // A missing or short sample line is no average: the count, the sums and the
            // charts stay as they were, so that the same average can be asked again.
            m_canal->SetStatusPaneStatus(TextoMediaIncompleta(n, np));
            return false;
        }
    }
    // The averages' spectra have NP lines at twice the final spacing.
    const float passoMedia = StepHzMedia(Adquirido.Taqu, np);
    StepHz = passoMedia;
    BtnIntegral.Enabled = Norma.Index == 1 || Norma.Index == 2;
    BtnIntegral.Down = false;
    if (!m_principal->ImportaWave())
        EscalaSinal(Adquirido.Sinal);
    RemoveNivelDC(Adquirido.Sinal);
    ZoomDFT(Adquirido.Sinal, 0, dt, Adquirido.Spec, 0, StepHz);
    ZeraBaixasFrequencias(Adquirido.Spec, StepHz, fc);
    if (Norma.Index == 2) {
        // Velocity: the acceleration spectrum is integrated once and the waveform rebuilt in mm/s.
        IntegraEspectro(Adquirido.Spec, Adquirido.Spec, StepHz, fc);
        InverseZoomDFT(Adquirido.Spec, 0, StepHz, Adquirido.Sinal, 0, dt,
                       800.0f / float(int(MediaSpec.AmpF.size()) - 1));
        ZoomDFT(Adquirido.Sinal, 0, dt, Adquirido.Spec, 0, StepHz);
        ZeraBaixasFrequencias(Adquirido.Spec, StepHz, fc);
    }
    // The phases stay in the complex lines: they are taken from there when needed.
    Magnitude(Adquirido.Spec, Adquirido.AmpF);
    ScaleArray(Adquirido.AmpF, 2.0f / float(int(Adquirido.Sinal.size()) - 1));

    const float conta = float(ContaMedia);
    for (size_t i = 0; i < MediaSpec.Soma.size(); ++i) {
        MediaSpec.Soma[i] += Adquirido.AmpF[i];
        MediaSpec.AmpF[i] = MediaSpec.Soma[i] / conta;
        Dados.Sinal[i] = Adquirido.Sinal[i];
        Dados.AmpF[i] = MediaSpec.AmpF[i];
    }
    RemoveNivelDC(Dados.Sinal);

    if (SpinEditMedia > 1) {
        // With "Exclui Bandas" checked the drawings read the excluded-bands signal: it is
        // this average's, never the one left from the measurement before.
        if (CkBxFiltraBandas)
            GeraSinalExclBandasMedia();
        m_graficos->Limpa(TGrafico::Tempo);
        GraficoTempo();
        m_graficos->Mostra(TGrafico::Tempo);
        m_graficos->Limpa(TGrafico::Freq);
        GraficoFreq();
    }
    m_canal->SetStatusPaneFonte("Médias", QLatin1Char(':') + QString::number(ContaMedia) + QLatin1Char('/')
                                              + QString::number(SpinEditMedia));
    ++ContaMedia;
    if (ContaMedia <= SpinEditMedia) {
        // Between averages, and after a pass that stops here, limits are typed as lines of
        // the final spectrum.
        StepHz = passoMedia / 2;
        return true;
    }

    // After the last average: the averaged amplitudes with the phases of the last average.
    MagnitudeWithPhaseOf(Dados.AmpF, Adquirido.Spec, MediaSpec.Spec);
    InverseZoomDFT(MediaSpec.Spec, 0, StepHz, Adquirido.Sinal, 0, dt, 0.4f);
    if (Norma.Index == 1 || Norma.Index == 2)
        IntegraSinal();
    Adquirido.Spec.resize(size_t(2 * np));
    Adquirido.AmpF.resize(size_t(2 * np));
    Dados.AmpF.resize(size_t(2 * np));
    StepHz = StepHz / 2;
    std::copy(Adquirido.Sinal.begin(), Adquirido.Sinal.end(), Dados.Sinal.begin());
    // With "Exclui Bandas" checked the charts and the alarms read the excluded-bands signal:
    // it is built from this measurement, never left from the one before.
    if (CkBxFiltraBandas)
        GeraSinalExclBandas();
    m_graficos->Limpa(TGrafico::Tempo);
    GraficoTempo();
    janelaHann(Adquirido.Sinal);
    ZoomDFT(Adquirido.Sinal, 0, dt, Adquirido.Spec, 0, StepHz);
    Magnitude(Adquirido.Spec, Dados.AmpF);
    ScaleArray(Dados.AmpF, 1.4142f / float(Dados.Sinal.size()));
    Dados.MaxAmpF = 0;
    for (int i = 0; i < np && i < int(Dados.AmpF.size()); ++i)
        Dados.MaxAmpF = std::max(Dados.MaxAmpF, Dados.AmpF[size_t(i)]);
    m_graficos->Limpa(TGrafico::Freq);
    GraficoFreq();
    MarcaK0();
    GetAlarme();
    EstadoAlarmeCPB();
    SalvouSinal = false;
    FimThreadGrafico = true;
    Sinal_Lido = true;
    return true;
}

bool TFrameSinal::GeraGraficoDaMedia(int media)
{
    if (media != ContaMedia - 1 || ContaMedia > SpinEditMedia)
        return false;
    return GeraGrafico();
}

void TFrameSinal::FimLeitura()
{
    ButtonSalvarSinal.Enabled = true;
    MudouAlarme = false;
    BtnLocate.Enabled = true;
    // The trend shows the band that suits the kind: the peak for envelope and acceleration,
    // the overall RMS for the others.
    ComboBoxTendencia = BandaTendenciaInicial();
    ComboBoxTendenciaChange();
}

void TFrameSinal::IntegraSinal()
{
    const int np = Adquirido.NP;
    const float fc = ValorFreqIntegral();
    const double dt = double(Adquirido.Taqu) / 1000.0;
    TFiltro& s = SinalIntegrado;
    s.Sinal.assign(size_t(np), 0.0f);
    // Room for the final spectrum's lines from the start: no second array each time.
    s.AmpF.reserve(size_t(2 * np));
    s.Spec.reserve(size_t(2 * np));
    s.AmpF.assign(size_t(np), 0.0f);
    s.Spec.assign(size_t(np), TFFTComplex{});
    IntegraEspectro(MediaSpec.Spec, s.Spec, StepHz, fc);
    InverseZoomDFT(s.Spec, 0, StepHz, s.Sinal, 0, dt, 400.0f);
    std::vector<float>& w = work(np);
    std::copy(s.Sinal.begin(), s.Sinal.end(), w.begin());
    janelaHann(w);
    s.Spec.resize(size_t(2 * np));
    s.AmpF.resize(size_t(2 * np));
    ZoomDFT(w, 0, dt, s.Spec, 0, StepHz / 2);
    ZeraBaixasFrequencias(s.Spec, StepHz / 2, fc);
    Magnitude(s.Spec, s.AmpF);
    ScaleArray(s.AmpF, 1.4142f / float(np));

    float maxAmp = 0, pico = 0, maior = 0, menor = 10000000.0f;
    double soma2 = 0;
    for (int i = 0; i < np; ++i) {
        const float x = s.Sinal[size_t(i)];
        maxAmp = std::max(maxAmp, s.AmpF[size_t(i)]);
        soma2 += double(x) * x;
        pico = std::max(pico, std::fabs(x));
        maior = std::max(maior, x);
        menor = std::min(menor, x);
    }
    s.MaxAmpF = maxAmp;
    s.Pico = pico;
    s.PP = maior - menor;
    s.RMS = float(std::sqrt(soma2 / np));
    s.FC = s.RMS != 0.0f ? s.Pico / s.RMS : 0.0f;
}

void TFrameSinal::GeraSinalExclBandas()
{
    const int np = Adquirido.NP;
    const float fc = ValorFreqIntegral();
    const double dt = double(Adquirido.Taqu) / 1000.0;
    TFiltro& s = SinalExclBandas;
    s.Sinal.assign(size_t(np), 0.0f);
    s.Spec.assign(size_t(2 * np), TFFTComplex{});
    s.AmpF.assign(size_t(2 * np), 0.0f);
    ZoomDFT(Dados.Sinal, 0, dt, s.Spec, 0, StepHz);
    // The cut-off is taken at the per-average spacing: lines below 2.2 times it are cleared.
    ZeraBaixasFrequencias(s.Spec, StepHz / 2, fc);
    Magnitude(s.Spec, s.AmpF);
    ScaleArray(s.AmpF, 1.0f / float(np));
    std::vector<float>& w = work(np);
    std::copy(Dados.Sinal.begin(), Dados.Sinal.begin() + std::min<size_t>(Dados.Sinal.size(), size_t(np)), w.begin());
    excluiFaixas(Alarme, s.AmpF, 1);
    MagnitudeWithPhaseOf(s.AmpF, s.Spec, s.Spec);
    InverseZoomDFT(s.Spec, 0, StepHz, s.Sinal, 0, dt, 0.4f);
    janelaHann(w);
    ZoomDFT(w, 0, dt, s.Spec, 0, StepHz);
    Magnitude(s.Spec, s.AmpF);
    ScaleArray(s.AmpF, 1.4142f / float(np));
    excluiFaixas(Alarme, s.AmpF, 1);
}

void TFrameSinal::GeraSinalExclBandasMedia()
{
    const int np = Adquirido.NP;
    const double dt = double(Adquirido.Taqu) / 1000.0;
    TFiltro& s = SinalExclBandas;
    // This average's spectrum (NP peak-scaled lines at the per-average spacing) without the
    // excluded ranges gives the waveform, as the final waveform is rebuilt from its spectrum.
    s.AmpF = Adquirido.AmpF;
    s.Spec.assign(size_t(np), TFFTComplex{});
    s.Sinal.assign(size_t(np), 0.0f);
    excluiFaixas(Alarme, s.AmpF, 2);
    MagnitudeWithPhaseOf(s.AmpF, Adquirido.Spec, s.Spec);
    InverseZoomDFT(s.Spec, 0, StepHz, s.Sinal, 0, dt, 0.4f);
    // The spectrum drawn during the averages is the running average.
    s.AmpF.assign(Dados.AmpF.begin(), Dados.AmpF.end());
    excluiFaixas(Alarme, s.AmpF, 2);
}

void TFrameSinal::FiltraBanda()
{
    const int a = std::min(ScrollBarF1.Position, ScrollBarF2.Position);
    const int b = std::max(ScrollBarF1.Position, ScrollBarF2.Position);
    const float inf = Get_EixoX(false, a);
    const float sup = Get_EixoX(false, b);
    const std::vector<float>& fonte = BtnIntegral.Down ? SinalIntegrado.Sinal : Dados.Sinal;
    SinalFiltro.Sinal.resize(fonte.size());
    FiltraFaixa(fonte, SinalFiltro.Sinal, Adquirido.Taqu, sup, inf);

    const int np = Adquirido.NP;
    const int m = arredonda(0.015 * np);
    const int h = int(SinalFiltro.Sinal.size()) - 1;
    float pico = 0, menor = 10000000.0f;
    double soma2 = 0;
    for (int i = m; i <= h - m; ++i) {
        const float x = SinalFiltro.Sinal[size_t(i)];
        pico = std::max(pico, x);
        menor = std::min(menor, x);
        soma2 += double(x) * x;
    }
    SinalFiltro.Pico = pico;
    if (h - 2 * m > 0)
        SinalFiltro.RMS = float(std::sqrt(soma2 / (h - 2 * m)));
    SinalFiltro.PP = pico - menor;
    if (SinalFiltro.RMS != 0.0f)
        SinalFiltro.FC = SinalFiltro.Pico / SinalFiltro.RMS;
}

void TFrameSinal::CalculaBode()
{
    if (Dados.RPM == 0.0f || !(StepHz > 0.0f))
        return;
    const int n = int(Dados.AmpF.size());
    for (int h = 1; h <= NumeroBode; ++h) {
        const double pos = double(h) * double(Dados.RPM) / 60.0 / double(StepHz);
        if (!std::isfinite(pos) || std::fabs(pos) > 1e9)
            return;
        const int a = arredonda(pos);
        const int b = a / 10;
        double soma = 0;
        for (int j = std::max(a - b, 0); j <= a + b && j < n; ++j)
            soma += double(Dados.AmpF[size_t(j)]) * Dados.AmpF[size_t(j)];
        Dados.Bode[size_t(h - 1)] = float(0.366 * std::sqrt(soma));
    }
}

void TFrameSinal::Cal_FreqPrinc(const std::vector<float>& values)
{
    isCPM = m_canal->BtnCPM();
    for (TFreqPrinc& f : FreqPrinc)
        f = TFreqPrinc{};
    const int n = int(FreqPrinc.size());
    const int high = int(values.size()) - 1;
    if (n > 0) {
        int i = 0;
        while (i < high) {
            const float v = values[size_t(i)];
            // The cheaper test first: few lines reach the smallest kept amplitude.
            if (v >= FreqPrinc[size_t(n - 1)].Amp && v > values[size_t(i + 1)]) {
                int k = 0;
                while (k < n && !(v > FreqPrinc[size_t(k)].Amp))
                    ++k;
                if (k == n)
                    k = 0;
                for (int j = n - 1; j > k; --j)
                    FreqPrinc[size_t(j)] = FreqPrinc[size_t(j - 1)];
                FreqPrinc[size_t(k)] = TFreqPrinc{v, Get_EixoX(isCPM, i)};
                while (i < high && values[size_t(i)] > values[size_t(i + 1)])
                    ++i;
            } else {
                ++i;
            }
        }
    }
    GridPrincFreq.TituloFreq = isCPM ? QStringLiteral("kCPM") : QStringLiteral("Hz");
    GridPrincFreq.TituloAmp = TituloFreqY.isEmpty() ? Norma.Unidade : TituloFreqY;
    GridPrincFreq.Freq.clear();
    GridPrincFreq.Amp.clear();
    for (const TFreqPrinc& f : FreqPrinc) {
        GridPrincFreq.Freq << FormataValor(f.Freq);
        GridPrincFreq.Amp << FormataValor(f.Amp);
    }
}

const std::vector<float>& TFrameSinal::SinalMostrado() const
{
    if (CkBxFiltraBandas)
        return SinalExclBandas.Sinal;
    if (BtnFiltraFaixa)
        return SinalFiltro.Sinal;
    if (BtnIntegral.Down)
        return SinalIntegrado.Sinal;
    return Dados.Sinal;
}

const std::vector<float>& TFrameSinal::EspectroMostrado() const
{
    if (BtnIntegral.Down)
        return SinalIntegrado.AmpF;
    if (CkBxFiltraBandas)
        return SinalExclBandas.AmpF;
    return Dados.AmpF;
}

void TFrameSinal::GraficoTempo()
{
    const std::vector<float>& s = SinalMostrado();
    const int np = Adquirido.NP;
    const int ini = LimiteSinal;
    const int fim = std::min(np - LimiteSinal, int(s.size()) - 1);
    m_graficos->CorDados(TGrafico::Tempo, TCorGrafico::Linha);
    if (fim >= ini) {
        m_graficos->SerieFrame(TGrafico::Tempo, 1, double(ini) * Adquirido.Taqu, Adquirido.Taqu, s, size_t(ini),
                               size_t(fim - ini + 1));
        double soma2 = 0;
        float maior = 0, menor = 1e11f;
        for (int i = ini; i <= fim; ++i) {
            const float x = s[size_t(i)];
            soma2 += double(x) * x;
            maior = std::max(maior, x);
            menor = std::min(menor, x);
        }
        Dados.Bandas[0] = float(std::sqrt(soma2 / (fim - ini + 1)));
        if (Gera_CSV_T) {
            if (TColunasCSV* csv = m_principal->ColunasCSV()) {
                if (csv->Linha_CSV_T == 0) {
                    QStringList x{QStringLiteral("Tempo (ms)")};
                    for (int i = ini; i <= fim; ++i)
                        x << FormataValor(float(double(i - ini) * Adquirido.Taqu));
                    csv->Str_CSV_Tempo.assign(1, x);
                }
                csv->Str_CSV_Tempo.resize(size_t(++csv->Linha_CSV_T) + 1);
                QStringList& col = csv->Str_CSV_Tempo[size_t(csv->Linha_CSV_T)];
                col = QStringList{DateToStr(Dados.DataHora) + QLatin1Char(' ') + TimeToStr(Dados.DataHora)};
                for (int i = ini; i <= fim; ++i)
                    col << FormataValor(s[size_t(i)]);
            }
        }
        const float pico = std::max(std::fabs(menor), maior);
        Dados.Bandas[1] = (Norma.Index == 0 || Norma.Index == 3) ? maior - menor : pico;
        if (Dados.Bandas[0] > 0)
            Dados.Bandas[2] = pico / Dados.Bandas[0];
    }

    // Once-per-revolution marks and the phase advance per sample.
    if (BtnVerK0 && Tabela_K0.size() > 3) {
        const std::vector<float>& m = BtnFiltraFaixa ? SinalFiltro.Sinal
                                      : BtnIntegral.Down ? SinalIntegrado.Sinal
                                                         : Dados.Sinal;
        const std::vector<int>& k0 = Tabela_K0;
        m_graficos->CorDados(TGrafico::Tempo, TCorGrafico::Cursor1);
        for (size_t j = 0; j + 1 < k0.size(); ++j) {
            const int w = k0[j];
            if (w >= 0 && w < int(m.size()))
                m_graficos->Marcador(TGrafico::Tempo, 2, double(w) * Adquirido.Taqu, m[size_t(w)], 34);
        }
        double soma = 0;
        int pares = 0;
        const int ultimo = int(Dados.Sinal.size()) - 1;
        for (size_t j = 0; j + 2 < k0.size(); ++j) {
            if (k0[j + 1] < ultimo) {
                soma += k0[j + 1] - k0[j];
                ++pares;
            }
        }
        if (pares > 0 && soma != 0)
            Fase_por_Ponto = float(360.0 / (soma / pares));
    }
    if (UseK0)
        m_canal->SetEditRPM(Dados.RPM);
    AutoEscalaTempo();
    LegendaTempo();
    m_graficos->Mostra(TGrafico::Tempo);
    GraficoPolar();
}

void TFrameSinal::GraficoFreq()
{
    const std::vector<float>& amp = EspectroMostrado();
    const int n = std::min(int(Dados.AmpF.size()), int(amp.size()));
    Dados.MaxAmpF = 0;
    double soma2 = 0;
    for (int i = 0; i < n; ++i) {
        const float y = amp[size_t(i)];
        Dados.MaxAmpF = std::max(Dados.MaxAmpF, y);
        soma2 += double(y) * y;
    }
    m_graficos->CorDados(TGrafico::Freq, TCorGrafico::Linha);
    if (n > 0)
        m_graficos->SerieFrame(TGrafico::Freq, 1, 0.0, Get_EixoX(isCPM, 1), amp, 0, size_t(n));
    if (Gera_CSV_F) {
        if (TColunasCSV* csv = m_principal->ColunasCSV()) {
            if (csv->Linha_CSV_F == 0) {
                QStringList x{isCPM ? QStringLiteral("Freq. (kCPM)") : QStringLiteral("Freq. (Hz)")};
                for (int i = 0; i < n; ++i)
                    x << FormataValor(Get_EixoX(isCPM, i));
                csv->Str_CSV_Espec.assign(1, x);
            }
            csv->Str_CSV_Espec.resize(size_t(++csv->Linha_CSV_F) + 1);
            QStringList& col = csv->Str_CSV_Espec[size_t(csv->Linha_CSV_F)];
            col = QStringList{DateToStr(Dados.DataHora) + QLatin1Char(' ') + TimeToStr(Dados.DataHora)};
            for (int i = 0; i < n; ++i)
                col << FormataValor(amp[size_t(i)]);
        }
    }
    Dados.Bandas[0] = float(std::sqrt(soma2) * 0.366);
    if (Dados.Bandas[0] != 0)
        Dados.Bandas[2] = Dados.Bandas[1] / Dados.Bandas[0];
    AutoEscalaFreq();
    if (CkBxFiltraBandas) {
        // In the middle of the visible range (of the whole spectrum when the chart tells none).
        const TFaixa f = m_graficos->Faixa(TGrafico::Freq);
        const bool temFaixa = f.XMax > f.XMin && f.YMax > f.YMin;
        m_graficos->Texto(TGrafico::Freq, temFaixa ? f.XMax / 2.0 : Get_EixoX(isCPM, std::max(n - 1, 0)) / 2.0,
                          temFaixa ? f.YMax / 2.0 : Escala(ContaEscalaF) / 2.0, tr_("Sinal com Bandas Excluidas"), 12);
    }
    m_graficos->Mostra(TGrafico::Freq);
    Cal_FreqPrinc(std::vector<float>(amp.begin(), amp.begin() + n));
    LegendaFreq();
    CalculaValCPB();
    EstadoAlarmeCPB();
    PlotaCPB();
}

void TFrameSinal::BtnIntegralClick()
{
    CheckBoxVerBandas = false;
    m_graficos->Limpa(TGrafico::Freq);
    m_graficos->Limpa(TGrafico::Tempo);
    GraficoFreq();
    MarcaK0();
    LegendaFreq();
    GraficoTempo();
    m_graficos->Mostra(TGrafico::Tempo);
    MarcaK0();
    BtnLocate.Down = false;
    ScrollBarF1Change();
    Cal_FreqPrinc(BtnIntegral.Down ? SinalIntegrado.AmpF : Dados.AmpF);
}

void TFrameSinal::BtnFiltraFaixaClick()
{
    if (BtnFiltraFaixa) {
        MenuCursorRelativoFreq = true;
        FiltraBanda();
    }
    m_graficos->Limpa(TGrafico::Tempo);
    MenuCursorRelativoFreqClick();
    ScrollBarF1Change();
    GraficoTempo();
}

void TFrameSinal::CkBxFiltraBandasClick()
{
    if (CkBxFiltraBandas)
        GeraSinalExclBandas();
    GetAlarme();
    m_graficos->Limpa(TGrafico::Freq);
    m_graficos->Limpa(TGrafico::Tempo);
    GraficoFreq();
    GraficoTempo();
}

void TFrameSinal::LimpaGraficos()
{
    m_graficos->Limpa(TGrafico::Freq);
    m_graficos->Limpa(TGrafico::Tempo);
    std::fill(Dados.Sinal.begin(), Dados.Sinal.end(), 0.0f);
    std::fill(Dados.AmpF.begin(), Dados.AmpF.end(), 0.0f);
    std::fill(SinalIntegrado.AmpF.begin(), SinalIntegrado.AmpF.end(), 0.0f);
    // The derived signals are cleared too, so that none of the measurement before stays drawn
    // while its variant is shown.
    std::fill(SinalIntegrado.Sinal.begin(), SinalIntegrado.Sinal.end(), 0.0f);
    std::fill(SinalFiltro.Sinal.begin(), SinalFiltro.Sinal.end(), 0.0f);
    std::fill(SinalExclBandas.Sinal.begin(), SinalExclBandas.Sinal.end(), 0.0f);
    std::fill(SinalExclBandas.AmpF.begin(), SinalExclBandas.AmpF.end(), 0.0f);
    GraficoTempo();
    GraficoFreq();
    m_graficos->Mostra(TGrafico::Tempo);
    m_graficos->Mostra(TGrafico::Freq);
}

} // namespace koru
