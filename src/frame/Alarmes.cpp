/*
 * Holds the alarm arithmetic and the band-set file access, with no state kept between calls.
 * During an evaluation the frame takes a user band's value from ValorBanda, grades it with
 * EstadoBanda, and passes the highest grade plus one to CorDoAlarme. After a set-up change it runs
 * each stored limit through ReescalaLimite once and then records the new set-up as the previous
 * one; a second pass from the same old set-up would shift the limits again.
 */
#include "frame/Alarmes.h"

#include "frame/Ferramentas.h"
#include "platform/AtomicSave.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace koru {

// No value lets the caller choose its own background, as the frame does with the preferences'
// chart colour.
std::optional<unsigned> CorDoAlarme(uint8_t alarmeFrame)
{
    switch (alarmeFrame) {
    case 3: return CorAlarmeNivel2;
    case 2: return CorAlarmeNivel1;
    default: return std::nullopt;
    }
}

float ValorBanda(const std::vector<float>& amp, int32_t inf, int32_t sup, int ultimaLinha)
{
    // An empty spectrum gives -1 here, so every band fails the test below and reads as 0.
    const int64_t ultima = std::min<int64_t>(ultimaLinha, int64_t(amp.size()) - 1);
    if (inf < 0 || sup < 0 || inf > ultima || sup > ultima)
        return 0.0f;
    return RMSLinhas(amp, inf, sup);
}

uint8_t EstadoBanda(bool ativo, float valor, float nivel1, float nivel2)
{
    if (!ativo)
        return 0;
    // Level 2 is tested first and by itself: a value above it gives 2 even if level 1 is set
    // higher. A level that is not a number fails both comparisons and raises nothing.
    if (valor > nivel2)
        return 2;
    if (valor > nivel1)
        return 1;
    return 0;
}

int FrequenciaMaxima(int indexFreq)
{
    // The bound comes from CaptionsFreq but the value from TabelaTaqu, so the two tables must keep
    // matching entries. Rounding matters because a result of 49.999 would otherwise be cut to 49.
    if (indexFreq < 0 || indexFreq >= int(CaptionsFreq.size()))
        return 0;
    // The sample rate is 2.5 times the maximum frequency.
    return int(std::nearbyint(1000.0 / (2.5 * double(TabelaTaqu[size_t(indexFreq)]))));
}

int32_t ReescalaLimite(int32_t limite, int pontosAnt, int freqAnt, int pontos, int freq)
{
    auto cabe = [](int64_t v) {
        return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    };
    int64_t v = limite;
    // Lines: 2^k more or fewer lines over the same frequencies.
    const int k = std::abs(pontos - pontosAnt);
    if (k > 0 && k < 31) {
        const int64_t f = int64_t(1) << k;
        v = pontos < pontosAnt ? v / f : cabe(v * f);
    }
    // Maximum frequency: the same frequencies on lines spaced by the ratio of the two maxima.
    const int fAnt = FrequenciaMaxima(freqAnt), fNova = FrequenciaMaxima(freq);
    if (fAnt > 0 && fNova > 0 && fAnt != fNova)
        v = cabe(v) * fAnt / fNova;
    return cabe(v);
}

bool SalvaArquivoBandas(const QString& nome, const TAlarme& alarme, QString* erro)
{
    return salvaAtomico(nome, alarme.serialize(), erro);
}

bool LeArquivoBandas(const QString& nome, TAlarme& alarme, QString* erro)
{
    auto falha = [&](const QString& porque) {
        if (erro)
            *erro = tr_("Não foi possível ler o arquivo") + QLatin1Char(' ') + QDir::toNativeSeparators(nome)
                    + QStringLiteral(": ") + porque;
        return false;
    };
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        return falha(f.errorString());
    const QByteArray imagem = f.read(TAlarme::TamanhoImagem);
    // A short read has two causes: a device error gives its own text, otherwise the file is simply
    // too small. Extra bytes after the image are ignored.
    if (imagem.size() != TAlarme::TamanhoImagem)
        return falha(f.error() != QFileDevice::NoError ? f.errorString()
                                                       : tr_("não é um arquivo de bandas (menos de 795 bytes)"));
    // Decoded into a local copy, so a failure leaves the caller's bands untouched.
    TAlarme lido;
    if (!TAlarme::deserialize(imagem, lido))
        return falha(tr_("não é um arquivo de bandas (menos de 795 bytes)"));
    // A band whose levels are no numbers can be neither drawn nor compared: it stays off.
    for (int i = 0; i < NumeroBandas; ++i)
        if (!std::isfinite(lido.Nivel1[size_t(i)]) || !std::isfinite(lido.Nivel2[size_t(i)]))
            lido.Ativo[size_t(i)] = false;
    alarme = lido;
    if (erro)
        erro->clear();
    return true;
}

} // namespace koru
