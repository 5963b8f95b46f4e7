#include "core/Tipos.h"

#include "core/NomeSetup.h"

#include "platform/Translate.h"

#include <QtEndian>

#include <cstring>

namespace koru {

// ---------------------------------------------------------------------------------------
// Windows-1252

namespace {

// Code points of bytes 0x80..0x9F; 0 where the code page leaves the byte undefined (the
// byte then maps to the control character of the same number).
constexpr char16_t kWin1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (kWin1252High[i] == c && c != 0)
            return char(0x80 + i);
        if (kWin1252High[i] == 0 && c == char16_t(0x80 + i))
            return char(c);
    }
    return '?';
}

} // namespace

namespace tipos_detail {

QByteArray encodeWin1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(encodeChar(ch.unicode()));
    }
    return out;
}

QString decodeWin1252(const char* bytes, int count)
{
    QString out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const uint8_t b = uint8_t(bytes[i]);
        if (b >= 0x80 && b < 0xA0 && kWin1252High[b - 0x80] != 0)
            out.append(QChar(kWin1252High[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

} // namespace tipos_detail

// ---------------------------------------------------------------------------------------
// TAlarme byte image

namespace {

template <typename T>
void putLE(char* p, T v)
{
    static_assert(sizeof(T) == 4);
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    qToLittleEndian<quint32>(bits, p);
}

template <typename T>
T getLE(const char* p)
{
    static_assert(sizeof(T) == 4);
    const uint32_t bits = qFromLittleEndian<quint32>(p);
    T v;
    std::memcpy(&v, &bits, 4);
    return v;
}

} // namespace

QByteArray TAlarme::serialize() const
{
    QByteArray img(TamanhoImagem, '\0');
    char* p = img.data();
    for (int i = 0; i < NumeroBandas; ++i)
        *p++ = Ativo[i] ? 1 : 0;
    for (int i = 0; i < NumeroBandas; ++i)
        *p++ = Rele[i] ? 1 : 0;
    for (int i = 0; i < NumeroBandas; ++i) {
        Nome[i].writeImage(p);
        p += NomeBanda::TamanhoImagem;
    }
    for (const auto* arr : {&FreqInf, &FreqSup, &ExclInf, &ExclSup})
        for (int i = 0; i < NumeroBandas; ++i, p += 4)
            putLE<int32_t>(p, (*arr)[i]);
    for (int i = 0; i < NumeroBandas; ++i)
        *p++ = ExclAtivo[i] ? 1 : 0;
    for (const auto* arr : {&Nivel1, &Nivel2})
        for (int i = 0; i < NumeroBandas; ++i, p += 4)
            putLE<float>(p, (*arr)[i]);
    Q_ASSERT(p == img.data() + TamanhoImagem);
    return img;
}

bool TAlarme::deserialize(const QByteArray& image, TAlarme& out)
{
    if (image.size() != TamanhoImagem)
        return false;
    TAlarme a;
    const char* p = image.constData();
    for (int i = 0; i < NumeroBandas; ++i)
        a.Ativo[i] = *p++ != 0;
    for (int i = 0; i < NumeroBandas; ++i)
        a.Rele[i] = *p++ != 0;
    for (int i = 0; i < NumeroBandas; ++i) {
        a.Nome[i].readImage(p);
        p += NomeBanda::TamanhoImagem;
    }
    for (auto* arr : {&a.FreqInf, &a.FreqSup, &a.ExclInf, &a.ExclSup})
        for (int i = 0; i < NumeroBandas; ++i, p += 4)
            (*arr)[i] = getLE<int32_t>(p);
    for (int i = 0; i < NumeroBandas; ++i)
        a.ExclAtivo[i] = *p++ != 0;
    for (auto* arr : {&a.Nivel1, &a.Nivel2})
        for (int i = 0; i < NumeroBandas; ++i, p += 4)
            (*arr)[i] = getLE<float>(p);
    out = a;
    return true;
}

// ---------------------------------------------------------------------------------------
// Set-up tables

float StepHzMedia(float taqu, int32_t np)
{
    // 1000 / Taqu / 2.5 / NP, each step in single precision.
    float v = 1000.0f / taqu;
    v = v / 2.5f;
    return v / float(np);
}

float Escala(int passo)
{
    if (passo < 1)
        passo = 1;
    if (passo > NumeroEscalas)
        passo = NumeroEscalas;
    return TabelaEscala[std::size_t(passo - 1)];
}

// ---------------------------------------------------------------------------------------
// Text tables

const std::array<QString, 4> NomesQualidade = {QStringLiteral("?"), QStringLiteral("Bom"),
                                               QStringLiteral("Regular"), QStringLiteral("Ruim")};

std::array<QString, 5> EstadosInspecao = {QStringLiteral("NÃO VERIFICADO"), QStringLiteral("BOM"),
                                          QStringLiteral("ACEITAVEL"), QStringLiteral("ATENÇÃO"),
                                          QStringLiteral("RUIM")};

void IniciaEstadosInspecao()
{
    EstadosInspecao = {tr_("NÃO VERIFICADO"), tr_("BOM"), tr_("ACEITAVEL"), tr_("ATENÇÃO"), tr_("RUIM")};
}

const std::array<QString, 6> FabricantesMotor = {QStringLiteral("WEG"),     QStringLiteral("ABB"),
                                                 QStringLiteral("Voges"),   QStringLiteral("Siemens"),
                                                 QStringLiteral("Eberle"),  QStringLiteral("Toshiba")};

// ---------------------------------------------------------------------------------------
// Motor catalogue

QString TCatalogoMotor::rolOpLA(int carcaca) const
{
    const int k = carcaca - PrimeiraGrande;
    if (carcaca >= numeroCarcacas() || k < 0 || k >= int(RolOp_LA.size()))
        return {};
    return RolOp_LA[std::size_t(k)];
}

QString TCatalogoMotor::rolOpLOA(int carcaca) const
{
    const int k = carcaca - PrimeiraGrande;
    if (carcaca >= numeroCarcacas() || k < 0 || k >= int(RolOp_LOA.size()))
        return {};
    return RolOp_LOA[std::size_t(k)];
}

uint8_t TCatalogoMotor::ranhuras(int carcaca, int indexPolos) const
{
    if (indexPolos < 0 || indexPolos > 3 || carcaca < 0)
        return 0;
    const auto& row = Ranhuras[std::size_t(indexPolos)];
    return carcaca < int(row.size()) ? row[std::size_t(carcaca)] : 0;
}

QString TCatalogoMotor::textoRanhuras(int carcaca, int indexPolos) const
{
    const uint8_t n = ranhuras(carcaca, indexPolos);
    return n == 0 ? QString() : QString::number(n);
}

namespace {

using Slots = std::array<uint8_t, 4>;

std::vector<QString> lista(std::initializer_list<const char*> items)
{
    std::vector<QString> out;
    for (const char* s : items)
        out.push_back(QString::fromUtf8(s));
    return out;
}

std::array<std::vector<uint8_t>, 4> transpoe(const std::vector<Slots>& porCarcaca)
{
    std::array<std::vector<uint8_t>, 4> rows;
    for (const Slots& s : porCarcaca)
        for (int p = 0; p < 4; ++p)
            rows[std::size_t(p)].push_back(s[std::size_t(p)]);
    return rows;
}

const std::vector<Slots> kRanhurasWeg = {
    {18, 30, 30, 30}, {18, 28, 28, 28}, {22, 44, 44, 24}, {18, 44, 44, 44}, {28, 44, 33, 33}, {28, 44, 33, 44},
    {28, 40, 40, 44}, {28, 40, 54, 54}, {28, 54, 58, 58}, {28, 54, 58, 58}, {40, 58, 56, 56}, {40, 58, 56, 56},
    {40, 58, 58, 56}, {40, 58, 58, 56}, {40, 58, 58, 56}, {40, 58, 58, 56}};

const std::vector<Slots> kRanhurasToshiba = {
    {18, 28, 28, 28}, {22, 44, 44, 24}, {18, 44, 44, 44}, {28, 44, 33, 33}, {28, 44, 33, 44},
    {28, 40, 40, 44}, {28, 40, 54, 54}, {28, 54, 58, 58}, {28, 54, 58, 58}, {40, 58, 56, 56},
    {40, 58, 56, 56}, {40, 58, 58, 56}, {40, 58, 58, 56}, {40, 58, 58, 56}, {40, 58, 58, 56}};

TCatalogoMotor weg(const QString& fabricante)
{
    TCatalogoMotor m;
    m.Fabricante = fabricante;
    m.Carcacas = lista({"63", "71", "80", "90S-L", "100L", "112M", "132 S M ML", "160M - L", "180M - L", "200M - L",
                        "225 S/M", "250 S/M", "280 S/M", "315 S/M", "315 B", "355 M/L"});
    m.RolLA = lista({"6201", "6203", "6204", "6205", "6206", "6307", "6308", "6309", "6311", "6312", "6314", "6314",
                     "6316", "6314", "6314", "6314"});
    m.RolLOA = lista({"6201", "6202", "6203", "6204", "6205", "6206", "6207", "6209", "6211", "6212", "6314", "6314",
                      "6316", "6314", "6314", "6314"});
    m.PrimeiraGrande = 13;
    m.RolOp_LA = lista({"6319", "NU322", "NU322"});
    m.RolOp_LOA = lista({"6316", "6319", "6319"});
    m.Ranhuras = transpoe(kRanhurasWeg);
    return m;
}

TCatalogoMotor abb()
{
    TCatalogoMotor m;
    m.Fabricante = QStringLiteral("ABB");
    m.Carcacas = lista({"63", "71", "80", "90", "100", "112", "132", "160", "180", "200", "225", "250", "280", "315"});
    m.RolLA = lista({"6202-2Z", "6203-2Z", "6204-2Z", "6205-2Z", "6206-2Z", "6306-2Z", "6208-2Z", "6309", "6310",
                     "6312", "6313", "6315", "6316", "6316"});
    m.RolLOA = lista({"6201-2Z", "6202-2Z", "6203-2Z", "6204-2Z", "6205-2Z", "6206-2Z", "6208-2Z", "6209", "6209",
                      "6210", "6212", "6213", "6316", "6316"});
    m.PrimeiraGrande = 11;
    m.RolOp_LA = lista({"", "", ""});
    m.RolOp_LOA = lista({"", "", ""});
    m.Ranhuras = transpoe(std::vector<Slots>(14, Slots{0, 0, 0, 0}));
    return m;
}

TCatalogoMotor eberle()
{
    TCatalogoMotor m;
    m.Fabricante = QStringLiteral("Eberle");
    m.Carcacas = lista({"56", "63", "71", "80", "90 S/L", "100L", "112M", "132 S/M", "160 M/L", "180 M/L", "200 M/L",
                        "225 S/M", "250 S/M", "280 S/M", "315 S/M", "355 M/L"});
    m.RolLA = lista({"6200", "6201", "6203", "6204", "6205", "6206", "6307", "6308", "6309", "6311", "6312", "6313",
                     "6314", "6314", "6314", "6316"});
    m.RolLOA = lista({"6200", "6201", "6203", "6204", "6205", "6206", "6306", "6308", "6309", "6311", "6312", "6313",
                      "6314", "6314", "6314", "6316"});
    m.PrimeiraGrande = 11;
    m.RolOp_LOA = lista({"NU313", "NU314", "NU316", "NU319", "NU322"});
    m.Ranhuras = transpoe(kRanhurasWeg);
    return m;
}

TCatalogoMotor toshiba()
{
    TCatalogoMotor m;
    m.Fabricante = QStringLiteral("Toshiba");
    m.Carcacas = lista({"63", "71", "80", "90 S/L", "100L", "112M", "132 S/M", "160 M/L", "180 M/L", "200 M/L",
                        "225 S/M", "250 S/M", "280 S/M", "315 S/M", "355 M/L"});
    m.RolLA = lista({"6201", "6203", "6204", "6205", "6206", "6306", "6308", "6309", "6310", "6312", "6313", "6314",
                     "6314", "6315", "6316"});
    m.RolLOA = lista({"6201", "6203", "6204", "6205", "6205/6206", "6205", "6305", "6309", "6310", "6312", "6313",
                      "6314", "6314", "6315", "6316"});
    m.PrimeiraGrande = 13;
    m.RolOp_LA = lista({"NU319", "NU322"});
    m.RolOp_LOA = lista({"NU322", "6322"});
    m.Ranhuras = transpoe(kRanhurasToshiba);
    return m;
}

} // namespace

const std::array<TCatalogoMotor, 6>& CatalogoMotores()
{
    static const std::array<TCatalogoMotor, 6> catalogo = [] {
        TCatalogoMotor siemens = weg(QStringLiteral("Siemens"));
        siemens.RolLOA[6] = QStringLiteral("6307");
        siemens.RolLOA[7] = QStringLiteral("6309");
        siemens.RolLOA[8] = QStringLiteral("6311");
        siemens.RolLOA[9] = QStringLiteral("6312");
        return std::array<TCatalogoMotor, 6>{weg(QStringLiteral("WEG")), abb(), weg(QStringLiteral("Voges")), siemens,
                                             eberle(), toshiba()};
    }();
    return catalogo;
}

QString NomeSetup(int norma, int freqMax, int linhas)
{
    static const char* const Letras[] = {"E", "A", "V", "X"};
    if (norma < 0 || norma >= 4 || freqMax < 0 || freqMax >= int(CaptionsFreq.size()) || linhas < 0
        || linhas >= int(CaptionsPontos.size()))
        return QString();
    return QLatin1String(Letras[norma]) + QLatin1Char(' ') + QLatin1String(CaptionsFreq[size_t(freqMax)]) + QLatin1Char(' ')
           + QLatin1String(CaptionsPontos[size_t(linhas)]);
}

} // namespace koru
