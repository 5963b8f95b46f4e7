/*
 * Writes a small measurement tree into a temporary folder as JSON documents and hands out route
 * points that name the same places. A tab description becomes a tab object, tabs are gathered into
 * channels, and the folder class saves the result beside a pump checklist. The folder lives as
 * long as its object, so paths taken from it must not outlive it.
 */
#pragma once
// A data folder of the collector tests: Planta\Setor\Bomba\{Ponto A, Ponto B} and
// Planta\Setor\Motor\Ponto C, one channel each with a velocity tab (2 kHz, 8k, 4 averages,
// overall levels "4,50" / "7,10") and an envelope tab (1 kHz, 8k, 12 averages, peak levels
// "2" / "4"); the pump's checklist holds "Ruído" and "Vazamento".
#include "platform/JsonDoc.h"
#include "routes/DocumentoRota.h"
#include "support/ArquivosTeste.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace koru::teste {

struct AbaTeste {
    int norma, freq, pontos, medias;
    int banda;
    QString nivel1, nivel2;
};

inline Json abaColetor(const AbaTeste& a)
{
    Json aba = Json::object();
    aba["Norma"] = a.norma;
    aba["FreqMax"] = a.freq;
    aba["NroPontos"] = a.pontos;
    aba["Medias"] = a.medias;
    // Three parallel arrays of 15 bands, joined by index: only the entry at banda is active and
    // carries the levels. For banda 1 that is the second entry; a banda outside 0 to 14 leaves no
    // band active.
    Json n1 = Json::array(), n2 = Json::array(), ativo = Json::array();
    for (int b = 0; b < 15; ++b) {
        n1.push_back(jsonTexto(b == a.banda ? a.nivel1 : QStringLiteral("0,00")));
        n2.push_back(jsonTexto(b == a.banda ? a.nivel2 : QStringLiteral("0,00")));
        ativo.push_back(b == a.banda);
    }
    aba["Bandas"] = Json{{"Ativo", ativo}, {"Nivel1", n1}, {"Nivel2", n2}};
    return aba;
}

inline Json configColetor(const std::vector<std::vector<AbaTeste>>& canais)
{
    Json lista = Json::array();
    int n = 1;
    for (const auto& abas : canais) {
        Json c = Json::object();
        c["Nome"] = jsonTexto(QStringLiteral("Canal %1").arg(n));
        // The number rises here, after the name has used it, so both agree: the second channel
        // gets "Canal 2" and "2".
        c["Nr_Canal"] = jsonTexto(QString::number(n++));
        Json a = Json::array();
        for (const AbaTeste& aba : abas)
            a.push_back(abaColetor(aba));
        c["Abas"] = a;
        lista.push_back(c);
    }
    return Json{{"Canais", lista}};
}

// Lines of a collector file: Latin-1, each ended by CRLF.
inline QByteArray crlf(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

inline const AbaTeste AbaVelocidade{2, 5, 2, 4, 0, QStringLiteral("4,50"), QStringLiteral("7,10")};
inline const AbaTeste AbaEnvelope{0, 4, 2, 12, 1, QStringLiteral("2"), QStringLiteral("4")};

class BaseColetor {
public:
    BaseColetor()
    {
        for (const char* p : {"Planta/Setor/Bomba/Ponto A", "Planta/Setor/Bomba/Ponto B", "Planta/Setor/Motor/Ponto C"})
            config(QString::fromUtf8(p), configColetor({{AbaVelocidade, AbaEnvelope}}));
        Json itens = Json::array();
        // The literal is split after the UTF-8 bytes of the accented letter, because the "d" that
        // follows would be read as one more hex digit of the escape.
        itens.push_back(Json{{"0", "Ru\xc3\xad" "do"}, {"1", 0}, {"2", ""}, {"3", "0"}, {"4", ""}});
        itens.push_back(Json{{"0", "Vazamento"}, {"1", 0}, {"2", ""}, {"3", "0"}, {"4", ""}});
        Json insp = Json{{"Tabelas", Json::array({Json{{"Titulo", "Geral"}, {"Linhas", itens}}})}};
        EXPECT_TRUE(escreveArquivo(caminho("Planta/Setor/Bomba/Bomba.INSP1"), escreveJson(insp)));
    }
    QString base() const { return m_dir.path(); }
    QString caminho(const QString& rel) const { return QDir(base()).filePath(rel); }
    void config(const QString& rel, const Json& doc) const
    {
        // EXPECT, not ASSERT, since the constructor comes through here and the fatal form needs a
        // function returning void.
        EXPECT_TRUE(escreveArquivo(caminho(rel + QStringLiteral(".CFG9")), escreveJson(doc)));
    }
    // Names carry backslashes and no extension, as routes hold them; the defaults match the three
    // files the constructor writes.
    static std::vector<TPontoRota> pontos(const QStringList& arquivos = {QStringLiteral("Planta\\Setor\\Bomba\\Ponto A"),
                                                                         QStringLiteral("Planta\\Setor\\Bomba\\Ponto B"),
                                                                         QStringLiteral("Planta\\Setor\\Motor\\Ponto C")})
    {
        std::vector<TPontoRota> r;
        for (const QString& a : arquivos)
            r.push_back({a, false, 0, 0, {}});
        return r;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace koru::teste
