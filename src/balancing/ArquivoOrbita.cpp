/*
 * Turns an orbit reading into INI text and back. SalvaOrbita codes marks and samples as bytes,
 * which gravaChaves spreads over numbered keys; AbreOrbita joins them with leChaves before
 * decoding, so both sides must agree on sections, prefixes and first numbers. Samples are coded
 * against MaxP and cannot be decoded without it. Opening checks the ranges first and hands over a
 * result only once the file is accepted.
 */
#include "balancing/ArquivoOrbita.h"

#include "core/Amostras.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace koru {

namespace {

// Section names are part of the file format: a changed word would make the reader miss the keys of
// files already saved.
const QString Geral = QStringLiteral("Geral");
const QString Fase = QStringLiteral("Fase");
const QString Notas = QStringLiteral("Notas");

// Splits the two-byte codes of bytes over keys prefixo + n from primeiro: the first key holds
// the first pares1 codes, each later one the next 512. sempre writes the first key when empty.
void gravaChaves(IniFile& ini, const QString& secao, const QString& prefixo, int primeiro, const QByteArray& bytes,
                 qsizetype pares1, bool sempre)
{
    if (bytes.isEmpty()) {
        if (sempre)
            ini.writeRaw(secao, prefixo + QString::number(primeiro), {});
        return;
    }
    // pos counts bytes and pares counts codes, hence the factor 2. With pares1 = 514, 1024 samples
    // make 2048 bytes: the first key takes 1028 and the second the remaining 1020, as mid stops at
    // the end of the data.
    qsizetype pos = 0, pares = pares1;
    for (int n = primeiro; pos < bytes.size(); ++n, pares = 512) {
        ini.writeRaw(secao, prefixo + QString::number(n), bytes.mid(pos, 2 * pares));
        pos += 2 * pares;
    }
}

// Joins the values in number order until a key is missing or empty. A gap ends the data: with
// Sinal1, Sinal2 and Sinal4 present, Sinal4 is not read.
QByteArray leChaves(const IniFile& ini, const QString& secao, const QString& prefixo, int primeiro)
{
    QByteArray tudo, valor;
    for (int n = primeiro; ini.readRaw(secao, prefixo + QString::number(n), &valor) && !valor.isEmpty(); ++n)
        tudo += valor;
    return tudo;
}

} // namespace

bool SalvaOrbita(const QString& arq, const TArquivoOrbita& d, QString* erro, qsizetype* marcasFora)
{
    IniFile ini;  // never the old file's lines: a shorter reading would read back its tail
    ini.WriteString(Geral, QStringLiteral("Nome"), d.Nome);
    ini.WriteString(Geral, QStringLiteral("Data"), DateTimeToStr(d.Data));
    ini.WriteString(Geral, QStringLiteral("RPM"), d.RPM);
    for (int c = 0; c < 2; ++c)
        ini.WriteString(Geral, QStringLiteral("Nome_do_Canal") + QString::number(c + 1), d.NomeCanal[size_t(c)]);
    ini.WriteString(Geral, QStringLiteral("Sensi1"), d.Sensi[0]);
    ini.WriteString(Geral, QStringLiteral("Sensi2"), d.Sensi[1]);
    ini.WriteString(Geral, QStringLiteral("Filtro"), d.Filtro);
    ini.WriteString(Geral, QStringLiteral("Unidade"), d.Unidade);
    ini.WriteBool(Geral, QStringLiteral("Acel"), d.Acel);
    ini.WriteInteger(Geral, QStringLiteral("Canais"), d.Canais);
    ini.WriteInteger(Geral, QStringLiteral("Norma"), d.Norma);
    ini.WriteInteger(Geral, QStringLiteral("Taqu"), d.Taqu);
    ini.WriteInteger(Geral, QStringLiteral("Pontos"), d.Pontos);
    ini.WriteString(Geral, QStringLiteral("MaxP"), FloatToStr(d.MaxP));

    QByteArray marcas;
    // Marks left out do not fail the save, so the method can return true with marcasFora above 0.
    const qsizetype fora = AnexaIndicesK0(marcas, d.Marcas);
    if (marcasFora)
        *marcasFora = fora;
    gravaChaves(ini, Fase, QStringLiteral("K0"), 0, marcas, 513, false);

    for (int r = 1; r <= 5; ++r) {
        const TNotaOrbita& n = d.Notas[size_t(r - 1)];
        // A note without text is dropped along with its position and Show; it reads back with the
        // defaults of AbreOrbita.
        if (n.Texto.isEmpty())
            continue;
        const QString s = QString::number(r);
        ini.WriteString(Notas, QStringLiteral("Nota") + s, CodificaQuebraLinha(n.Texto));
        ini.WriteInteger(Notas, QStringLiteral("X") + s, n.X);
        ini.WriteInteger(Notas, QStringLiteral("Y") + s, n.Y);
        ini.WriteBool(Notas, QStringLiteral("Show") + s, n.Show);
    }

    for (int c = 0; c < 2; ++c) {
        QByteArray amostras;
        AnexaAmostras(amostras, d.Sinal[size_t(c)], d.MaxP);  // nothing at a full scale of 0
        gravaChaves(ini, QStringLiteral("Tempo") + QString::number(c + 1), QStringLiteral("Sinal"), 1, amostras, 514,
                    true);
    }
    return ini.saveAs(arq, erro);
}

bool AbreOrbita(const QString& arq, int np, TArquivoOrbita& d, QString* erro)
{
    IniFile ini;
    if (!ini.load(arq, erro))
        return false;
    // A missing file gets past load and is caught here; the error text is then just the file name.
    if (!ini.exists()) {
        if (erro)
            *erro = QFileInfo(arq).fileName();
        return false;
    }
    // A number that the file's value cannot be (a position beyond the int range, a full scale
    // beyond the single range or not above 0) refuses the whole file.
    const auto foraDaFaixa = [&](const QString& secao, const QString& chave) {
        if (erro)
            *erro = tr_("Valor fora da faixa") + QStringLiteral(": [") + secao + QStringLiteral("] ") + chave;
        return false;
    };
    // Leaves v at the caller's default when the key is missing or holds no number. Rounding comes
    // before the range check, so 2147483647.4 passes as 2147483647 and the later int(x) cannot
    // overflow.
    const auto posicao = [&](const QString& chave, double& v) {
        if (!ini.ValueExists(Notas, chave) || !LeReal(ini.ReadString(Notas, chave), v))
            return true;  // no number: the default
        v = std::nearbyint(v);
        return v >= double(std::numeric_limits<int>::min()) && v <= double(std::numeric_limits<int>::max());
    };
    TArquivoOrbita r;
    // The name comes from the path, not from the stored Nome, so a renamed file shows its present
    // name.
    r.Nome = QFileInfo(arq).fileName();
    for (int i = 1; i <= 5; ++i) {
        TNotaOrbita& n = r.Notas[size_t(i - 1)];
        const QString s = QString::number(i);
        n.Texto = DecodificaQuebraLinha(ini.ReadString(Notas, QStringLiteral("Nota") + s));
        double x = 500, y = 0;
        if (!posicao(QStringLiteral("X") + s, x))
            return foraDaFaixa(Notas, QStringLiteral("X") + s);
        if (!posicao(QStringLiteral("Y") + s, y))
            return foraDaFaixa(Notas, QStringLiteral("Y") + s);
        n.X = int(x);
        // Without a Y key the labels are staggered: note 1 at 40, note 5 at 200.
        n.Y = ini.ReadInteger(Notas, QStringLiteral("Y") + s, 40 * i);
        n.Show = ini.ReadBool(Notas, QStringLiteral("Show") + s, false);
    }
    r.Taqu = std::max(0, ini.ReadInteger(Geral, QStringLiteral("Taqu"), 0));
    r.Pontos = std::max(0, ini.ReadInteger(Geral, QStringLiteral("Pontos"), 0));
    r.Norma = ini.ReadInteger(Geral, QStringLiteral("Norma"), 2);
    r.RPM = ini.ReadString(Geral, QStringLiteral("RPM"), QStringLiteral("0"));
    for (int c = 0; c < 2; ++c)
        r.NomeCanal[size_t(c)] = ini.ReadString(Geral, QStringLiteral("Nome_do_Canal") + QString::number(c + 1));
    r.Sensi[0] = ini.ReadString(Geral, QStringLiteral("Sensi1"), QStringLiteral("100"));
    r.Sensi[1] = ini.ReadString(Geral, QStringLiteral("Sensi2"), QStringLiteral("100"));
    r.Filtro = ini.ReadString(Geral, QStringLiteral("Filtro"), QStringLiteral("5"));
    r.Unidade = ini.ReadString(Geral, QStringLiteral("Unidade"), QStringLiteral("g"));
    r.Acel = ini.ReadBool(Geral, QStringLiteral("Acel"), true);
    r.Canais = ini.ReadInteger(Geral, QStringLiteral("Canais"), 0);
    // Samples need a full scale above 0; a reading of zeros is written with 0 and no samples.
    const double maxP = ini.ReadFloat(Geral, QStringLiteral("MaxP"), 0.0);
    std::array<QByteArray, 2> amostras;
    for (int c = 0; c < 2; ++c)
        amostras[size_t(c)] = leChaves(ini, QStringLiteral("Tempo") + QString::number(c + 1), QStringLiteral("Sinal"), 1);
    const bool semAmostras = amostras[0].isEmpty() && amostras[1].isEmpty();
    // The test is made on the float because a value such as 1e-60 is above 0 as a double but
    // becomes 0 as a float, and is refused. Exactly 0, also the result of a missing key, passes
    // only when neither channel has samples.
    if (!CabeEmSingle(maxP) || !(float(maxP) > 0.0f || (maxP == 0.0 && semAmostras)))
        return foraDaFaixa(Geral, QStringLiteral("MaxP"));
    r.MaxP = float(maxP);

    DecodificaIndicesK0(leChaves(ini, Fase, QStringLiteral("K0"), 0), r.Marcas);
    for (int c = 0; c < 2; ++c) {
        std::vector<float>& s = r.Sinal[size_t(c)];
        // The length follows np, not the file's Pontos; a negative np gives empty channels.
        s.assign(size_t(std::max(np, 0)), 0.0f);
        if (r.MaxP > 0.0f)
            DecodificaAmostras(amostras[size_t(c)], r.MaxP, s);
    }
    // d is assigned only here, so a refusal above leaves the caller's reading as it was.
    d = std::move(r);
    return true;
}

} // namespace koru
