/*
 * Keeps a table of typed coefficients and descriptions and turns a row, with a running speed, into
 * a frequency text, a filter suggestion or spectrum marks. Cells stay text and are parsed again at
 * each request, so one that holds no number simply yields no frequency. Each accepted edit,
 * removal or load ends in EditouCelula, which keeps the input row and may fill the scale; its
 * result travels back to the caller.
 */
#include "channel/FreqFalha.h"

#include "channel/TextoNumero.h"
#include "core/Geral.h"

namespace koru {

TTabelaFreqFalha::TTabelaFreqFalha() : m_linhas(1) {}

TTabelaFreqFalha::TLinha TTabelaFreqFalha::Linha(int r) const
{
    if (r < 1 || r > NumeroLinhas())
        return {};
    return m_linhas[size_t(r - 1)];
}

bool TTabelaFreqFalha::SetXRPM(int r, const QString& texto)
{
    if (r < 1 || r > NumeroLinhas())
        return false;
    m_linhas[size_t(r - 1)].xRPM = texto;
    return EditouCelula();
}

bool TTabelaFreqFalha::SetDesc(int r, const QString& texto)
{
    if (r < 1 || r > NumeroLinhas())
        return false;
    m_linhas[size_t(r - 1)].Desc = texto;
    return EditouCelula();
}

QString TTabelaFreqFalha::Cabecalho(bool kcpm)
{
    return kcpm ? QStringLiteral("kCPM") : QStringLiteral("Hz");
}

bool TTabelaFreqFalha::Coeficiente(int r, float& c) const
{
    return LeReal(XRPM(r), c);
}

QString TTabelaFreqFalha::Frequencia(int r, float rpm, bool kcpm) const
{
    float c = 0;
    if (!Coeficiente(r, c))
        return {};
    // The product is in cycles per minute: 1800 RPM with coefficient 3.5 gives 6300, that is 105
    // Hz or 6.3 kCPM.
    return FormataValor(rpm * c / (kcpm ? 1000.0f : 60.0f));
}

QString TTabelaFreqFalha::FiltroLinha(int r, float rpm) const
{
    float c = 0;
    if (rpm == 0.0f || !Coeficiente(r, c))
        return FiltroSugerido(0);
    return FiltroSugerido(3.0f * c * rpm);
}

TMarcasFreq TTabelaFreqFalha::Marcas(int r, float rpm, bool kcpm, double xMax) const
{
    float c = 0;
    if (!Coeficiente(r, c))
        return {};
    return MarcasPosRol(Desc(r), QString(), true, rpm, c * 1000.0f, kcpm, xMax);
}

bool TTabelaFreqFalha::EditouCelula()
{
    const TLinha& ultima = m_linhas.back();
    // ultima must not be read after this append, which can move the rows in memory.
    if (!ultima.xRPM.isEmpty() && !ultima.Desc.isEmpty() && NumeroLinhas() < MaxLinhas)
        m_linhas.emplace_back();

    // Only once: a table whose fourth row already has a description keeps what it holds.
    if (NumeroLinhas() < 3 || m_linhas[0].Desc.toUpper() != QLatin1String("DO")
        || m_linhas[1].Desc.toUpper() != QLatin1String("RE") || m_linhas[2].Desc.toUpper() != QLatin1String("MI")
        || !Desc(4).isEmpty())
        return false;
    // The scale of just intonation: at 60 RPM each row reads its note's frequency in Hz.
    static const char* const notas[] = {nullptr, nullptr, nullptr, "FA", "SO", "LA", "SI"};
    static const char* const coeficientes[] = {"264", "297", "330", "352", "396", "440", "495"};
    // Rows past the eighth are dropped here and the coefficients of rows 1 to 7 are overwritten
    // below; the first three descriptions keep the case they were typed in.
    m_linhas.resize(8);
    for (int i = 0; i < 7; ++i) {
        if (notas[i])
            m_linhas[size_t(i)].Desc = QLatin1String(notas[i]);
        m_linhas[size_t(i)].xRPM = QLatin1String(coeficientes[i]);
    }
    m_linhas[7] = {};
    return true;
}

bool TTabelaFreqFalha::Remove(int r)
{
    if (r < 1 || r > NumeroLinhas())
        return false;
    m_linhas.erase(m_linhas.begin() + (r - 1));
    // EditouCelula reads the last row, so the table must not stay empty.
    if (m_linhas.empty())
        m_linhas.emplace_back();
    return EditouCelula();
}

QStringList TTabelaFreqFalha::ColunaXRPM() const
{
    QStringList l;
    for (const TLinha& linha : m_linhas)
        l << linha.xRPM;
    return l;
}

QStringList TTabelaFreqFalha::ColunaDesc() const
{
    QStringList l;
    for (const TLinha& linha : m_linhas)
        l << linha.Desc;
    return l;
}

bool TTabelaFreqFalha::Carrega(const QStringList& xRPM, const QStringList& desc)
{
    // The longer column sets the row count, within 1 to 255: three coefficients with one
    // description give three rows, value() supplying empty text for the missing two.
    const int n = std::min<int>(MaxLinhas, std::max<int>(1, int(std::max(xRPM.size(), desc.size()))));
    m_linhas.assign(size_t(n), {});
    for (int i = 0; i < n; ++i) {
        m_linhas[size_t(i)].xRPM = xRPM.value(i);
        m_linhas[size_t(i)].Desc = desc.value(i);
    }
    return EditouCelula();
}

} // namespace koru
