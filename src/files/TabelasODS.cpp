// The ODS tables: the 1x vectors and the synchronised waveforms.
#include "files/TabelasODS.h"

#include "core/Geral.h"
#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/ListaCSV.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace koru {

// Correlates the waveform with one cosine and one sine that make m turns over span samples. The
// speed is taken as constant across the span: the pulses between the two ends only count the
// turns. With pulses 0, 100, 200, 300, m is 2, ultimo is 200 and passo is 2*pi/100, one turn every
// 100 samples.
TVetor1X Vetor1X(const std::vector<float>& x, const std::vector<int>& pulsos)
{
    TVetor1X v;
    const size_t p = pulsos.size();
    if (p < 3)
        return v;
    const int m = int(p) - 2;
    const int primeiro = pulsos.front(), ultimo = pulsos[p - 2];
    const int span = ultimo - primeiro;
    // ultimo may equal x.size() because the loop stops at sample ultimo - 1. The last pulse is
    // left out of the order check, as the sum does not use it.
    if (primeiro < 0 || span <= 0 || size_t(ultimo) > x.size() || !std::is_sorted(pulsos.begin(), pulsos.end() - 1))
        return v;
    double a = 0, b = 0;
    const double passo = 2 * std::numbers::pi * m / span;
    for (int k = 0; k < span; ++k) {
        const double angulo = k * passo;
        const double amostra = x[size_t(primeiro + k)];
        a += std::cos(angulo) * amostra;
        b -= std::sin(angulo) * amostra;
    }
    a = a * 2 / span;
    b = b * 2 / span;
    // The factor 2 / span makes a and b peak values, and the division turns peak into RMS: a peak
    // of 10 gives about 7.07.
    v.Amplitude = std::sqrt(a * a + b * b) / 1.4142;
    double fase = std::atan2(b, a) * 180 / std::numbers::pi;
    // atan2 answers from -180 to 180, so -90 becomes 270.
    if (fase < 0)
        fase += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which has to read as 0.
    if (fase >= 360)
        fase -= 360;
    v.Fase = fase;
    v.Valido = true;
    return v;
}

void TTabelasODS::Adiciona(const QString& canal, const std::vector<float>& sinal, float taqu, const std::vector<int>& pulsos)
{
    // Must be tested before the push below, while the list is still empty for the first channel.
    // Later channels use their own pulses for their vector only.
    if (m_colunas.empty()) {
        m_pulsos = pulsos;
        // The interval as its decimal text reads (0.8, not 0.800000011920929).
        m_taqu = QString::number(taqu, 'g', 7).toDouble();
    }
    m_colunas.push_back({canal, sinal});
    const TVetor1X v = Vetor1X(sinal, pulsos);
    if (v.Valido) {
        m_vetores << CampoCSV(canal, u';') + QLatin1Char(';') + FormataValor(float(v.Amplitude)) + QLatin1Char(';')
                         + FormataValor(float(v.Fase));
    } else {
        // The two empty fields keep the row at three columns.
        m_vetores << CampoCSV(canal, u';') + QStringLiteral(";;");
        m_semVetor << canal;
    }
}

QByteArray TTabelasODS::TextoTempo() const
{
    QString t = QStringLiteral("K0;ms");
    for (const Coluna& c : m_colunas)
        t += QLatin1Char(';') + CampoCSV(c.Canal, u';');
    t += QLatin1Char('\r');
    QByteArray bytes = paraWindows1252(t);
    if (m_pulsos.empty())
        return bytes;
    // The set drops repeated marks and orders them, so its last element is the highest sample to
    // write.
    const std::set<int> marcas(m_pulsos.begin(), m_pulsos.end());
    const int ultimo = *marcas.rbegin();
    for (int i = 0; i <= ultimo; ++i) {
        QString l = marcas.count(i) ? QStringLiteral("1;") : QStringLiteral("0;");
        l += FloatToStr(i * m_taqu);
        for (const Coluna& c : m_colunas) {
            l += QLatin1Char(';');
            // A waveform shorter than the marks leaves its field empty, but its separator is
            // already written, so the columns stay aligned.
            if (size_t(i) < c.Sinal.size())
                l += FormataValor(c.Sinal[size_t(i)]);
        }
        l += QLatin1Char('\r');
        bytes += l.toLatin1();
    }
    return bytes;
}

QByteArray TTabelasODS::TextoVetores() const
{
    QString t;
    for (const QString& l : m_vetores)
        t += l + QStringLiteral("\r\n");
    return paraWindows1252(t);
}

QString NomeSaidaODS(const QString& base, const QString& pastaODS, const QString& pasta)
{
    QString rel;
    // The base has no path relative to itself, hence its own folder name.
    if (mesmoCaminho(base, pasta))
        rel = QDir(QDir::cleanPath(base)).dirName();
    else
        rel = caminhoRelativo(base, pasta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || pastaODS.trimmed().isEmpty())
        return {};
    return QDir::cleanPath(QDir(pastaODS).filePath(rel));
}

bool GravaTabelasODS(const QString& saida, const TTabelasODS& tabelas, QString* erro)
{
    const QString pasta = QFileInfo(saida).path();
    if (!QDir().mkpath(pasta)) {
        if (erro)
            *erro = tr_("A pasta não pôde ser criada") + QLatin1Char(' ') + QDir::toNativeSeparators(pasta);
        return false;
    }
    // The waveform table is attempted only after the vector table has been saved.
    return salvaAtomico(saida + QStringLiteral("_ODS_V.csv"), tabelas.TextoVetores(), erro)
           && salvaAtomico(saida + QStringLiteral("_ODS_T.csv"), tabelas.TextoTempo(), erro);
}

} // namespace koru
