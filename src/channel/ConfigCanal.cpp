#include "channel/ConfigCanal.h"

#include "core/Geral.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <algorithm>
#include <limits>

namespace koru {

namespace {

constexpr qint64 MaxInt32 = std::numeric_limits<int32_t>::max();
constexpr int MaxNrCanal = 8;
constexpr int MaxEntradaRPM = 2;  // index of the last input choice of the gear chains
constexpr int MaxMembro = mpCircular;

// The member as an array, or null.
const Json* lista(const Json* objeto, const char* nome)
{
    const Json* v = membro(objeto, nome);
    return v && v->is_array() ? v : nullptr;
}

bool leTexto(const Json* v, QString& out) { return v && JsonDoc::asText(*v, &out); }

bool leBool(const Json* v, bool& out) { return v && JsonDoc::asBoolean(*v, &out); }

// A whole number within min..max.
bool leInteiro(const Json* v, qint64 min, qint64 max, qint64& out)
{
    qint64 n = 0;
    if (!v || !JsonDoc::asInteger(*v, &n) || n < min || n > max)
        return false;
    out = n;
    return true;
}

template <typename T>
void leCampoInteiro(const Json* v, qint64 min, qint64 max, T& campo)
{
    qint64 n = 0;
    if (leInteiro(v, min, max, n))
        campo = T(n);
}

template <typename T>
void leCampoTexto(const Json* v, T& campo)
{
    QString s;
    if (leTexto(v, s))
        campo = s;
}

void leCampoBool(const Json* v, bool& campo)
{
    bool b = false;
    if (leBool(v, b))
        campo = b;
}

Json textos(const QStringList& l)
{
    Json a = Json::array();
    for (const QString& s : l)
        a.push_back(jsonTexto(s));
    return a;
}

// The fields of a bearing, in the order of a stored bearing list.
struct CampoRol {
    enum Tipo { Marca, Modelo, Inteiro };
    const char* chave;
    Tipo tipo;
    int32_t TRol::*inteiro;
};
constexpr CampoRol CamposRol[] = {
    {"Marca", CampoRol::Marca, nullptr},       {"Tipo", CampoRol::Modelo, nullptr},
    {"QtEle", CampoRol::Inteiro, &TRol::QtEle}, {"FTF", CampoRol::Inteiro, &TRol::FTF},
    {"BSF", CampoRol::Inteiro, &TRol::BSF},     {"BPFO", CampoRol::Inteiro, &TRol::BPFO},
    {"BPFI", CampoRol::Inteiro, &TRol::BPFI},
};

// A stored bearing list: seven parallel arrays, one element per used bearing, in order.
template <typename Range>
Json objetoRolamentos(const Range& rolamentos)
{
    Json o = Json::object();
    for (const CampoRol& f : CamposRol)
        o[f.chave] = Json::array();
    for (const TRol& r : rolamentos) {
        if (r.Marca.isEmpty())
            continue;
        o["Marca"].push_back(jsonTexto(r.Marca.toString()));
        o["Tipo"].push_back(jsonTexto(r.Tipo.toString()));
        for (const CampoRol& f : CamposRol)
            if (f.tipo == CampoRol::Inteiro)
                o[f.chave].push_back(r.*f.inteiro);
    }
    return o;
}

// One element of a bearing list into a bearing: false when it cannot be read.
bool leElementoRol(const CampoRol& f, const Json& v, TRol& r)
{
    if (f.tipo != CampoRol::Inteiro) {
        QString s;
        if (!leTexto(&v, s))
            return false;
        if (f.tipo == CampoRol::Marca)
            r.Marca = s;
        else
            r.Tipo = s;
        return true;
    }
    qint64 n = 0;
    if (!leInteiro(&v, 0, MaxInt32, n))
        return false;
    r.*f.inteiro = int32_t(n);
    return true;
}

// A stage's bearing list, by position: element j of each array is bearing j of the shaft.
// The shaft's ten bearings are those of the list (the slots beyond it are free); a value that
// cannot be read leaves its field empty.
void leRolamentosEixo(const Json& objeto, TRolEixo& rol)
{
    rol.fill(TRol{});
    for (const CampoRol& f : CamposRol) {
        const Json* a = lista(&objeto, f.chave);
        if (!a)
            continue;
        for (size_t j = 0; j < a->size() && j < rol.size(); ++j)
            leElementoRol(f, (*a)[j], rol[j]);
    }
}

// The point's bearing table: each array is walked with a running entry index that advances
// past every entry with a maker, so the table holds the bearings with a maker followed by one
// free entry.
void leTabelaRol(const Json* objeto, std::vector<TRol>& tabela)
{
    tabela.assign(1, TRol{});
    if (!objeto)
        return;
    for (size_t k = 0; k < std::size(CamposRol); ++k) {
        const bool marca = k == 0;
        const Json* a = lista(objeto, CamposRol[k].chave);
        if (!a)
            continue;
        size_t indice = 0;
        for (const Json& v : *a) {
            if (marca && tabela.size() < indice + 1)
                tabela.resize(indice + 1);
            if (indice >= tabela.size() || !leElementoRol(CamposRol[k], v, tabela[indice]))
                break;
            if (!tabela[indice].Marca.isEmpty())
                ++indice;
        }
        if (marca)
            tabela.resize(indice + 1);
    }
}

// An array of integers, element i into stage i (at most the stages there are). The first
// stage's field is cleared first, so a missing list leaves it at 0.
template <typename Estagios, typename T>
void leInteirosEstagios(const Json* objeto, const char* nome, Estagios& estagios, T Estagios::value_type::*campo,
                        qint64 max)
{
    estagios[0].*campo = 0;
    const Json* a = lista(objeto, nome);
    if (!a)
        return;
    for (size_t i = 0; i < a->size() && i < estagios.size(); ++i)
        leCampoInteiro(&(*a)[i], 0, max, estagios[i].*campo);
}

template <typename Estagios, typename T>
Json inteirosEstagios(const Estagios& estagios, T Estagios::value_type::*campo)
{
    Json a = Json::array();
    for (const auto& e : estagios)
        a.push_back(int(e.*campo));
    return a;
}

// An array of bearing lists, element i into the shaft of stage i.
template <typename Estagios>
void leRolamentosEstagios(const Json* objeto, const char* nome, Estagios& estagios,
                          TRolEixo Estagios::value_type::*eixo)
{
    const Json* a = lista(objeto, nome);
    if (!a)
        return;
    for (size_t i = 0; i < a->size() && i < estagios.size(); ++i)
        if ((*a)[i].is_object())
            leRolamentosEixo((*a)[i], estagios[i].*eixo);
}

template <typename Estagios>
Json rolamentosEstagios(const Estagios& estagios, const TRolEixo Estagios::value_type::*eixo)
{
    Json a = Json::array();
    for (const auto& e : estagios)
        a.push_back(objetoRolamentos(e.*eixo));
    return a;
}

} // namespace

std::optional<TipoSensor> TConfigCanal::Sensor() const
{
    if (RdBtnAcel)
        return TipoSensor::Acelerometro;
    if (RdBtnCorr)
        return TipoSensor::Corrente;
    if (RdBtnProx)
        return TipoSensor::Proximidade;
    if (RdBtnMic)
        return TipoSensor::Microfone;
    if (RdBtnOutro)
        return TipoSensor::Outro;
    return std::nullopt;
}

void TConfigCanal::SelecionaSensor(TipoSensor tipo)
{
    RdBtnAcel = tipo == TipoSensor::Acelerometro;
    RdBtnCorr = tipo == TipoSensor::Corrente;
    RdBtnProx = tipo == TipoSensor::Proximidade;
    RdBtnMic = tipo == TipoSensor::Microfone;
    RdBtnOutro = tipo == TipoSensor::Outro;
    switch (tipo) {
    case TipoSensor::Acelerometro: EditUnidade = QStringLiteral("g"); break;
    case TipoSensor::Corrente: EditUnidade = QStringLiteral("Amp"); break;
    case TipoSensor::Proximidade: EditUnidade = QStringLiteral("µm"); break;
    case TipoSensor::Microfone: EditUnidade = QStringLiteral("db"); break;
    case TipoSensor::Outro: break;
    }
    if (tipo != TipoSensor::Acelerometro)
        CheckBoxICP = false;
}

QString FiltraNomePonto(const QString& nome)
{
    QString s;
    s.reserve(nome.size());
    for (QChar c : nome) {
        const ushort u = c.unicode();
        if (FiltraCaracterNome(c).isNull() || u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == QLatin1Char('*'))
            continue;
        s += c;
    }
    return s;
}

QString NomePontoSeguro(const QString& nome)
{
    const QString t = nome.trimmed();
    return nomePastaSeguro(t) ? t : QString();
}

Json EscreveObjetoCanal(const TConfigCanal& c)
{
    Json o = Json::object();
    o["Nr_Canal"] = c.NrCanal;
    o["Nome"] = jsonTexto(c.EditNomeCanal);
    o["RPM"] = jsonTexto(FormataValor(c.EditRPM));
    o["Acel"] = c.RdBtnAcel;
    o["Amp"] = c.RdBtnCorr;
    o["um"] = c.RdBtnProx;
    o["outro"] = c.RdBtnOutro;
    o["ICP"] = c.CheckBoxICP;
    o["K0"] = c.BtnK0;
    o["Sensi"] = jsonTexto(c.NumIOSensi);
    o["Unidade"] = jsonTexto(c.EditUnidade);
    o["F_Eletrica"] = jsonTexto(c.NumIO_Fre_Eletrica);
    o["GanhoAuto"] = c.CheckBoxGanhoAuto;
    o["VerificaCabo"] = c.ckbxCabo;
    o["Top"] = c.Top;
    o["Left"] = c.Left;
    o["Height"] = c.Height;
    o["Width"] = c.Width;

    Json& correia = o["Correia"] = Json::object();
    correia["Diametro_P1"] = jsonTexto(c.Correia.Diametro_P1);
    correia["Diametro_P2"] = jsonTexto(c.Correia.Diametro_P2);
    correia["Distancia"] = jsonTexto(c.Correia.Distancia);
    correia["Entrada"] = c.Correia.Entrada;
    correia["Massa"] = jsonTexto(c.Correia.Massa);
    correia["Tensao"] = jsonTexto(c.Correia.Tensao);
    Json& motor = o["Corrente"] = Json::object();
    motor["Nr_Polos"] = jsonTexto(c.Corrente.Nr_Polos);
    motor["Nr_Barras"] = jsonTexto(c.Corrente.Nr_Barras);
    motor["Freq_Rede"] = jsonTexto(c.Corrente.Freq_Rede);

    Json& fsinc = o["FSinc"] = Json::object();
    fsinc["xRPM"] = textos(c.FSincXRPM);
    fsinc["Desc"] = textos(c.FSincDesc);

    Json& abas = o["Abas"] = Json::array();
    for (const Json& a : c.Abas)
        abas.push_back(a);
    o["Historico"] = textos(c.Historico);

    o["Rolamento"] = objetoRolamentos(c.TabelaRol);

    Json& red = o["Redutor"] = Json::object();
    red["EntradaRPM"] = c.RedutorEntradaRPM;
    red["ND1"] = inteirosEstagios(c.Redutor, &TEstagioRedutor::ND1);
    red["ND2"] = inteirosEstagios(c.Redutor, &TEstagioRedutor::ND2);
    red["Rol"] = rolamentosEstagios(c.Redutor, &TEstagioRedutor::Rol);

    Json& pl = o["Planetario"] = Json::object();
    const TRedPlanetario& p = c.RedPlanetario;
    pl["EntradaRPM"] = c.PlanetarioEntradaRPM;
    pl["Estacionario"] = inteirosEstagios(p, &TEstagioPlanetario::Estacionario);
    pl["Entrada"] = inteirosEstagios(p, &TEstagioPlanetario::Entrada);
    pl["ND_Central"] = inteirosEstagios(p, &TEstagioPlanetario::ND_Central);
    pl["ND_Satelites"] = inteirosEstagios(p, &TEstagioPlanetario::ND_Satelites);
    pl["ND_Circular"] = inteirosEstagios(p, &TEstagioPlanetario::ND_Circular);
    pl["Nr_Satelites"] = inteirosEstagios(p, &TEstagioPlanetario::Nr_Satelites);
    pl["Rol_Central"] = rolamentosEstagios(p, &TEstagioPlanetario::Rol_Central);
    pl["Rol_Satelite"] = rolamentosEstagios(p, &TEstagioPlanetario::Rol_Satelite);
    pl["Rol_Gaiola"] = rolamentosEstagios(p, &TEstagioPlanetario::Rol_Gaiola);
    pl["Rol_Circular"] = rolamentosEstagios(p, &TEstagioPlanetario::Rol_Circular);
    return o;
}

void LeObjetoCanal(const Json& o, TConfigCanal& c, const TLeituraCanal& opcoes)
{
    leCampoInteiro(membro(o, "Nr_Canal"), 1, MaxNrCanal, c.NrCanal);
    QString nome;
    if (leTexto(membro(o, "Nome"), nome)) {
        // The name is the folder of the point's history: kept as stored, or left empty when
        // it could lead out of the data folder.
        c.EditNomeCanal = NomePontoSeguro(nome);
        if (c.EditNomeCanal.isEmpty() && !nome.trimmed().isEmpty()) {
            const QString motivo = motivoNomeLongo(nome.trimmed());
            My_Message(tr_("O nome do ponto não pode ser o nome de uma pasta e foi deixado vazio") + QStringLiteral(":\n")
                       + nome + (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo));
        }
    }
    c.EditRPM = 0;

    // A checked kind applies its unit and supply; the stored unit and supply then follow.
    const std::pair<const char*, TipoSensor> tipos[] = {{"Acel", TipoSensor::Acelerometro},
                                                        {"Amp", TipoSensor::Corrente},
                                                        {"um", TipoSensor::Proximidade},
                                                        {"outro", TipoSensor::Outro}};
    int desmarcados = 0;
    for (const auto& [chave, tipo] : tipos) {
        bool marcado = false;
        if (!leBool(membro(o, chave), marcado))
            continue;
        if (marcado) {
            c.SelecionaSensor(tipo);
            continue;
        }
        ++desmarcados;
        switch (tipo) {
        case TipoSensor::Acelerometro: c.RdBtnAcel = false; break;
        case TipoSensor::Corrente: c.RdBtnCorr = false; break;
        case TipoSensor::Proximidade: c.RdBtnProx = false; break;
        default: c.RdBtnOutro = false; break;
        }
    }
    // The microphone has no flag of its own: it is the kind whose four flags are all false.
    if (desmarcados == int(std::size(tipos)))
        c.SelecionaSensor(TipoSensor::Microfone);
    leCampoBool(membro(o, "ICP"), c.CheckBoxICP);
    if (const Json* k0 = membro(o, "K0"); k0 && !leBool(k0, c.BtnK0))
        c.BtnK0 = false;
    leCampoTexto(membro(o, "Sensi"), c.NumIOSensi);
    leCampoTexto(membro(o, "Unidade"), c.EditUnidade);
    leCampoTexto(membro(o, "F_Eletrica"), c.NumIO_Fre_Eletrica);
    leCampoBool(membro(o, "GanhoAuto"), c.CheckBoxGanhoAuto);
    leCampoBool(membro(o, "VerificaCabo"), c.ckbxCabo);
    if (opcoes.lePosicao) {
        constexpr qint64 min = std::numeric_limits<int32_t>::min();
        leCampoInteiro(membro(o, "Top"), min, MaxInt32, c.Top);
        leCampoInteiro(membro(o, "Left"), min, MaxInt32, c.Left);
        leCampoInteiro(membro(o, "Height"), 0, MaxInt32, c.Height);
        leCampoInteiro(membro(o, "Width"), 0, MaxInt32, c.Width);
    }

    // Belt: the dimensions start at "0"; a missing one of the first four ends the group, the
    // mass and tension of older documents read as "0".
    c.Correia.Diametro_P1 = c.Correia.Diametro_P2 = c.Correia.Distancia = QStringLiteral("0");
    if (const Json* correia = membro(o, "Correia")) {
        [&] {
            for (auto [chave, campo] : {std::pair{"Diametro_P2", &c.Correia.Diametro_P2},
                                        std::pair{"Diametro_P1", &c.Correia.Diametro_P1},
                                        std::pair{"Distancia", &c.Correia.Distancia}}) {
                if (!leTexto(membro(correia, chave), *campo))
                    return;
            }
            if (!leBool(membro(correia, "Entrada"), c.Correia.Entrada))
                return;
            if (!leTexto(membro(correia, "Massa"), c.Correia.Massa))
                c.Correia.Massa = QStringLiteral("0");
            if (!leTexto(membro(correia, "Tensao"), c.Correia.Tensao))
                c.Correia.Tensao = QStringLiteral("0");
        }();
    }
    // Motor: "0" each, then the members in order until one is missing.
    c.Corrente = TConfigMotor{};
    if (const Json* motor = membro(o, "Corrente")) {
        for (auto [chave, campo] : {std::pair{"Nr_Polos", &c.Corrente.Nr_Polos},
                                    std::pair{"Nr_Barras", &c.Corrente.Nr_Barras},
                                    std::pair{"Freq_Rede", &c.Corrente.Freq_Rede}}) {
            if (!leTexto(membro(motor, chave), *campo))
                break;
        }
    }

    // Fault-frequency table: one row per "xRPM" element (one empty row at least); the
    // descriptions fill the rows there are.
    c.FSincXRPM = QStringList{QString()};
    c.FSincDesc = QStringList{QString()};
    if (const Json* fsinc = membro(o, "FSinc")) {
        if (const Json* x = lista(fsinc, "xRPM"); x && !x->empty()) {
            c.FSincXRPM.clear();
            for (const Json& v : *x)
                c.FSincXRPM << JsonDoc::asString(v);
        }
        while (c.FSincDesc.size() < c.FSincXRPM.size())
            c.FSincDesc << QString();
        if (const Json* d = lista(fsinc, "Desc"))
            for (qsizetype i = 0; i < qsizetype(d->size()) && i < c.FSincDesc.size(); ++i)
                c.FSincDesc[i] = JsonDoc::asString((*d)[size_t(i)]);
    }

    // Tabs: one frame object per element; a missing list leaves the window with one tab.
    c.Abas.clear();
    if (const Json* abas = lista(&o, "Abas"))
        c.Abas.assign(abas->begin(), abas->end());

    leTabelaRol(membro(o, "Rolamento"), c.TabelaRol);

    // Gearbox: the speeds and mesh frequencies follow from the window's speed, which reading
    // empties; the teeth are read element by element into their own stage.
    // Every stage starts empty, so a short array leaves nothing of the window's previous
    // document in the stages it does not reach.
    const Json* red = membro(o, "Redutor");
    c.Redutor = TRedutor{};
    c.RedPlanetario = TRedPlanetario{};
    leCampoInteiro(membro(red, "EntradaRPM"), 0, MaxEntradaRPM, c.RedutorEntradaRPM);
    leInteirosEstagios(red, "ND1", c.Redutor, &TEstagioRedutor::ND1, MaxInt32);
    leInteirosEstagios(red, "ND2", c.Redutor, &TEstagioRedutor::ND2, MaxInt32);
    leRolamentosEstagios(red, "Rol", c.Redutor, &TEstagioRedutor::Rol);

    // Planetary stages, element i into stage i.
    const Json* pl = membro(o, "Planetario");
    TRedPlanetario& p = c.RedPlanetario;
    leCampoInteiro(membro(pl, "EntradaRPM"), 0, MaxEntradaRPM, c.PlanetarioEntradaRPM);
    leInteirosEstagios(pl, "Estacionario", p, &TEstagioPlanetario::Estacionario, MaxMembro);
    leInteirosEstagios(pl, "Entrada", p, &TEstagioPlanetario::Entrada, MaxMembro);
    leInteirosEstagios(pl, "ND_Central", p, &TEstagioPlanetario::ND_Central, 255);
    leInteirosEstagios(pl, "ND_Satelites", p, &TEstagioPlanetario::ND_Satelites, 255);
    leInteirosEstagios(pl, "ND_Circular", p, &TEstagioPlanetario::ND_Circular, MaxInt32);
    leInteirosEstagios(pl, "Nr_Satelites", p, &TEstagioPlanetario::Nr_Satelites, 255);
    leRolamentosEstagios(pl, "Rol_Central", p, &TEstagioPlanetario::Rol_Central);
    leRolamentosEstagios(pl, "Rol_Satelite", p, &TEstagioPlanetario::Rol_Satelite);
    leRolamentosEstagios(pl, "Rol_Gaiola", p, &TEstagioPlanetario::Rol_Gaiola);
    leRolamentosEstagios(pl, "Rol_Circular", p, &TEstagioPlanetario::Rol_Circular);
}

} // namespace koru
