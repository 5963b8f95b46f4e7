/*
 * Checks a set of alarm settings and writes it into configuration documents, one by one or over
 * whole folders. AplicaAlarmeGlobalItens walks the items and hands each document to
 * AplicaAlarmeGlobal, which changes it in memory and saves at the end, so an early return leaves
 * the file as it was. ValidaAlarmeGlobal is not called on that path: the texts are written as
 * given.
 */
#include "files/AlarmeGlobal.h"

#include "core/Geral.h"
#include "files/PercursoPastas.h"
#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QFileInfo>

#include <algorithm>

namespace koru {

// An inactive band passes whatever its texts hold. The first level that is no number is reported;
// an order error leaves campo alone. Levels 4 and 2 are refused, 4 and 4 pass.
QString ValidaAlarmeGlobal(const TAlarmeGlobal& p, int* campo)
{
    if (!p.Ativa)
        return QString();
    float niveis[2] = {0, 0};
    const QString* textos[2] = {&p.Nivel1, &p.Nivel2};
    static constexpr const char* captions[2] = {"Alarme 1", "Alarme 2"};
    for (int i = 0; i < 2; ++i) {
        if (!TryStrParaSingle(textos[i]->trimmed(), niveis[i])) {
            if (campo)
                *campo = i + 1;
            return tr_("Digite um número em \"%1\"").arg(tr_(captions[i]));
        }
    }
    if (niveis[1] < niveis[0])
        return tr_("Ajuste os níveis de Alarme");
    return QString();
}

// Choices and tabs number the kinds differently: choice 0 wants tab kind 1, 1 wants 2, and 2 wants
// 0. A choice out of range selects only tabs of kind 3.
bool AbaPassaNorma(int normaEscolhida, int normaAba)
{
    static constexpr int normaDaEscolha[] = {1, 2, 0};  // "Acel.", "Vel.", "Enve."
    if (normaAba == 3)
        return true;
    return normaEscolhida >= 0 && normaEscolhida < 3 && normaAba == normaDaEscolha[normaEscolhida];
}

QString TextoArquivosLidos(int n) { return tr_("Arquivos Lidos") + QStringLiteral("= ") + QString::number(n); }

namespace {

// Level 1 of the chosen band as a number; 0 when missing or no number (a text such as
// "2,0 mm/s" included).
float nivel1(const Json& aba, int banda)
{
    const Json* bandas = membro(aba, "Bandas");
    const Json* n = membro(bandas, "Nivel1");
    // An array too short for the band counts as not set.
    if (!n || !n->is_array() || banda >= int(n->size()))
        return 0;
    QString t;
    float v = 0;
    if (!JsonDoc::asText((*n)[size_t(banda)], &t) || !TryStrParaSingle(t, v))
        return 0;
    return v;
}

// Puts element `banda` of the array `chave` of the tab's "Bandas", growing the array with nulls.
void poeBanda(Json& aba, const char* chave, int banda, Json valor)
{
    // A missing member is created here; one of the wrong type is replaced by an empty container.
    Json& bandas = aba["Bandas"];
    if (!bandas.is_object())
        bandas = Json::object();
    Json& a = bandas[chave];
    if (!a.is_array())
        a = Json::array();
    // Band 2 in an array [4] gives [4, null, valor].
    while (int(a.size()) <= banda)
        a.push_back(nullptr);
    a[size_t(banda)] = std::move(valor);
}

} // namespace

bool AplicaAlarmeGlobal(const QString& arquivo, const TAlarmeGlobal& p, int* lidos, QString* erro)
{
    JsonDoc doc;
    if (!doc.load(arquivo, erro) || !doc.root().is_object())
        return false;
    Json& raiz = doc.root();
    raiz.erase("FreqFiltroIntegral");
    raiz.erase("TipoFiltroIntegral");
    // Bounds the index, since poeBanda grows the arrays to whatever it is given.
    const int banda = std::clamp(p.Banda, 0, 2);
    int contadas = 0;
    if (Json* canais = doc.find(QStringLiteral("Canais")); canais && canais->is_array()) {
        for (Json& canal : *canais) {
            // Leaves before the save, so changes to earlier channels never reach the file.
            if (!canal.is_object())
                return false;
            canal["K0"] = p.K0;
            Json* abas = canal.contains("Abas") ? &canal["Abas"] : nullptr;
            if (!abas || !abas->is_array())
                continue;
            for (Json& aba : *abas) {
                // A tab that is no object is left; the others are still changed.
                if (!aba.is_object())
                    continue;
                // Set before the kind is tested, so each tab object gets the averages; the rest is
                // for matching tabs.
                aba["Medias"] = jsonTexto(p.Medias);
                qint64 norma = -1;
                if (const Json* n = membro(aba, "Norma"); !n || !JsonDoc::asInteger(*n, &norma))
                    continue;
                if (!AbaPassaNorma(p.Norma, int(norma)))
                    continue;
                ++contadas;
                if (p.AjustaFiltro)
                    aba["Filtro"] = jsonTexto(p.Filtro);
                // Placed after the count and the filter, so a tab whose band is kept still gets
                // both.
                if (p.NaoAlterar && nivel1(aba, banda) != 0)
                    continue;
                poeBanda(aba, "Ativo", banda, p.Ativa);
                poeBanda(aba, "Nivel1", banda, jsonTexto(p.Nivel1));
                poeBanda(aba, "Nivel2", banda, jsonTexto(p.Nivel2));
            }
        }
    }
    if (!doc.save(arquivo, erro))
        return false;
    // Adds to the caller's total only after the save, so a failed document contributes no tabs.
    if (lidos)
        *lidos += contadas;
    return true;
}

TResultadoAlarmeGlobal AplicaAlarmeGlobalItens(const QString& base, const QStringList& itens, const TAlarmeGlobal& p,
                                               const QString& deixar, const TAcompanhamentoAlarme& a)
{
    TResultadoAlarmeGlobal r;
    auto continua = [&] {
        if (a.Continua && !a.Continua()) {
            r.Interrompido = true;
            return false;
        }
        return true;
    };
    auto documento = [&](const QString& arquivo) {
        const QString relativo = RelativoBase(base, arquivo);
        // A document left out calls neither Arquivo nor Conta.
        if (!deixar.isEmpty() && mesmoCaminho(arquivo, deixar)) {
            r.Deixados << relativo;
            return;
        }
        if (a.Arquivo)
            a.Arquivo(arquivo);
        if (AplicaAlarmeGlobal(arquivo, p, &r.Lidos)) {
            ++r.Alterados;
        } else {
            r.Corrompidos << relativo;
            if (a.Corrompido)
                a.Corrompido(relativo + QLatin1Char('\r') + tr_("Arquivo Corrompido"));
        }
        // Also called after a failure, with the total unchanged.
        if (a.Conta)
            a.Conta(r.Lidos);
    };
    for (const QString& item : itens) {
        if (!continua())
            break;
        const QFileInfo fi(item);
        if (fi.isSymLink())
            continue;
        if (fi.isDir()) {
            for (const TPastaArquivos& pasta : PastasDaArvore(item)) {
                for (const QString& arquivo : pasta.Arquivos) {
                    if (!TemExtensao(arquivo, QStringLiteral(".CFG9")))
                        continue;
                    // A break would leave only the inner loop. Documents saved so far stay changed
                    // and are in the result.
                    if (!continua())
                        return r;
                    documento(arquivo);
                }
            }
        } else if (fi.isFile() && TemExtensao(item, QStringLiteral(".CFG9"))) {
            documento(item);
        }
    }
    return r;
}

} // namespace koru
