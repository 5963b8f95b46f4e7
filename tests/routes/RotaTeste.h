#pragma once
// A base data folder of the route tests: route documents written from points, read back.
#include "platform/JsonDoc.h"
#include "routes/DocumentoRota.h"
#include "support/ArquivosTeste.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace koru::teste {

inline Json objetoPonto(const TPontoRota& p)
{
    Json o = Json::object();
    o["Arquivo"] = jsonTexto(p.Arquivo);
    o["Lido"] = p.Lido;
    o["Alarme"] = p.Alarme;
    o["Index"] = p.Index;
    o["Valor"] = jsonTexto(p.Valor);
    return o;
}

class BaseRota {
public:
    BaseRota() { EXPECT_TRUE(m_dir.isValid()); }
    QString base() const { return m_dir.path(); }
    QString caminho(const QString& rel) const { return QDir(base()).filePath(rel); }

    // Writes a route document of these points; returns its path.
    QString rota(const std::vector<TPontoRota>& pontos, const QString& nome = QStringLiteral("Rotas/ROTA1.ROTA8")) const
    {
        Json raiz = Json::array();
        for (const TPontoRota& p : pontos)
            raiz.push_back(objetoPonto(p));
        const QString path = caminho(nome);
        EXPECT_TRUE(escreveArquivo(path, escreveJson(raiz)));
        return path;
    }
    std::vector<TPontoRota> pontos(const QString& path) const
    {
        std::vector<TPontoRota> p;
        EXPECT_TRUE(LeRota(path, &p));
        return p;
    }

private:
    QTemporaryDir m_dir;
};

// The route of two machines: Planta > A > a1, a2 and Planta > B > b1.
inline std::vector<TPontoRota> rotaAB()
{
    return {{QStringLiteral("Planta\\A\\a1"), false, 0, 1, {}},
            {QStringLiteral("Planta\\A\\a2"), false, 0, 1, {}},
            {QStringLiteral("Planta\\B\\b1"), false, 0, 2, {}}};
}

} // namespace koru::teste
