#pragma once
// Configurations, measurements and trends made by real signal frames in a temporary base
// folder, and a main window of our own that opens them into real frames, for the jobs that go
// through configurations.
#include "../frame/FakesFrame.h"

#include "files/TarefasConfig.h"
#include "platform/JsonDoc.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace koru::teste {

// One tab of a configuration: its kind (37 envelope .. 40 other), maximum frequency and lines
// indexes, the collector counts and pulses of its measurements, and their dates.
struct TAbaTeste {
    int imagem = 39;
    int filtro = 4;
    int linhas = 0;
    std::vector<float> contagens;
    std::vector<int> pulsos;
    std::vector<double> datas;
};

struct BaseTeste {
    QTemporaryDir tmp;
    QString base = tmp.path() + QStringLiteral("/Dados/");
    ScriptedMessages msgs;

    QString caminho(const QString& rel) const { return base + rel; }

    // Writes <pasta>/<nome> with one channel and its tabs, each tab's measurements saved by a
    // frame as an acquisition saves them (file and trend row).
    void criaConfig(const QString& pasta, const QString& nome, const QString& canal, const std::vector<TAbaTeste>& abas)
    {
        QDir().mkpath(caminho(pasta));
        Json objetos = Json::array();
        for (const TAbaTeste& a : abas) {
            FrameTeste t;
            t.principal.diretorioBase = base;
            t.principal.diretorioDados = caminho(pasta);
            t.principal.nomeConfig = caminho(pasta + QLatin1Char('/') + nome);
            t.canal.nome = canal;
            t.configura(a.imagem, a.filtro, a.linhas, 1);
            t.frame->Dados.RPM = 1500;  // without a speed the pulses are not kept
            t.adquire({linhaColetor(a.contagens.empty() ? cosseno(t.frame->Adquirido.NP, 500, 40) : a.contagens, a.pulsos)});
            for (double d : a.datas) {
                t.frame->Dados.DataHora = d;
                t.frame->MontaNome();
                EXPECT_TRUE(t.frame->ButtonSalvarSinalClick());
            }
            Json obj = Json::object();
            t.frame->MontaNome();
            EXPECT_TRUE(t.frame->SalvaConfigFrame(obj));
            objetos.push_back(std::move(obj));
        }
        JsonDoc doc;
        doc.put(QStringLiteral("NomeConfig"), jsonTexto(QString(pasta + QLatin1Char('/') + nome).replace(QLatin1Char('/'), QLatin1Char('\\'))));
        Json c = Json::object();
        c["Nome"] = jsonTexto(canal);
        c["Abas"] = std::move(objetos);
        doc.put(QStringLiteral("Canais"), Json::array({std::move(c)}));
        EXPECT_TRUE(doc.save(caminho(pasta + QLatin1Char('/') + nome)));
    }
};

// The main window: a configuration opens into real frames, one channel window per channel.
class PrincipalTarefa : public IConfigsTarefa {
public:
    struct Janela {
        TCanalDados canal;
        std::vector<std::unique_ptr<TFrameSinal>> abas;
    };
    TPrincipalDados dados;
    TArquivosDados arquivos;
    std::vector<std::unique_ptr<Janela>> janelas;
    QStringList abertas, json;

    explicit PrincipalTarefa(const QString& base) { dados.diretorioBase = base; }

    QString DiretorioBase() const override { return dados.diretorioBase; }
    bool AbreConfig(const QString& config, QString* motivo) override
    {
        abertas << config;
        JsonDoc doc;
        const Json* canais = nullptr;
        if (!doc.load(config) || !(canais = membro(doc.root(), "Canais")) || !canais->is_array()) {
            *motivo = QStringLiteral("Arquivo Corrompido");
            return false;
        }
        janelas.clear();
        dados.nomeConfig = config;
        dados.diretorioDados = QFileInfo(config).absolutePath();
        for (const Json& canal : *canais) {
            auto j = std::make_unique<Janela>();
            j->canal.nome = JsonDoc::asString(canal["Nome"]);
            for (const Json& aba : canal["Abas"]) {
                auto f = std::make_unique<TFrameSinal>(&j->canal, &dados, &arquivos);
                f->FrameCreate();
                f->AbreConfigFrame(aba);
                f->MontaNome();
                f->AbreHistorico();
                j->abas.push_back(std::move(f));
            }
            janelas.push_back(std::move(j));
        }
        return true;
    }
    void GeraJSON(const QString& config) override { json << config; }
    int QuantidadeJanelas() const override { return int(janelas.size()); }
    std::vector<TFrameSinal*> FramesJanela(int janela) const override
    {
        std::vector<TFrameSinal*> v;
        for (const auto& f : janelas.at(size_t(janela))->abas)
            v.push_back(f.get());
        return v;
    }
};

} // namespace koru::teste
