#pragma once
// Configurations, measurements and trends made by real signal frames in a temporary base
// folder, and a main window of our own that opens them into real frames, for the jobs that go
// through configurations; two such data folders (a machine's point with a velocity and an
// envelope tab, a line of two bearings with synchronised waveforms).
#include "../frame/FakesFrame.h"

#include "core/Geral.h"
#include "files/TarefasConfig.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "support/DecimaisScope.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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
    IArquivos* janelaArquivos = nullptr;  // the files window the frames read (arquivos when none)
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
                auto f = std::make_unique<TFrameSinal>(&j->canal, &dados, janelaArquivos ? janelaArquivos : &arquivos);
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

inline double dia(int d, int h = 9) { return dataHoraParaNumero(QDate(2024, 3, d), QTime(h, 0)); }

inline int linhasDaTendencia(const QString& nome)
{
    JsonDoc doc;
    return CarregaTendencia(nome, doc) == TEstadoTendencia::Lido ? int(LinhasTendencia(doc, "Data").size()) : -1;
}

// A velocity and an envelope tab of point P1 of machine M1, four measurements each.
struct Planta : BaseTeste {
    FormatSettingsScope formato{QLatin1Char(',')};
    QString vel, env;  // their set-up folders
    Planta()
    {
        const std::vector<double> datas = {dia(1), dia(2), dia(3), dia(4)};
        criaConfig(QStringLiteral("Planta/M1"), QStringLiteral("M1.CFG9"), QStringLiteral("P1"),
                   {{.imagem = 39, .datas = datas}, {.imagem = 37, .datas = datas}});
        const QStringList setups = QDir(caminho(QStringLiteral("Planta/M1/P1"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& s : setups)
            (s.startsWith(QLatin1Char('V')) ? vel : env) = caminho(QStringLiteral("Planta/M1/P1/") + s + QLatin1Char('/'));
        EXPECT_FALSE(vel.isEmpty());
        EXPECT_FALSE(env.isEmpty());
    }
    QString tendencia(const QString& setup) const { return setup + QDir(setup).dirName() + QStringLiteral(".HST9"); }
};

// Counts of a·cos(2π(n − 100)/512 + fase) over np samples.
inline std::vector<float> contagens(double a, double graus, int np)
{
    std::vector<float> x(size_t(np), 0.0f);
    for (int i = 0; i < np; ++i)
        x[size_t(i)] = float(a * std::cos(2 * std::numbers::pi * (i - 100) / 512 + graus * std::numbers::pi / 180));
    return x;
}

inline const std::vector<int> Pulsos = {100, 612, 1124, 1636};

struct Linha : BaseTeste {
    FormatSettingsScope formato{QLatin1Char(',')};
    DecimaisScope decimais{2};
    // Configurations A and B of line L1 at "200Hz", channels "Mancal LA" and "Mancal LOA".
    void cria(int linhasB, std::vector<int> pulsosA = Pulsos)
    {
        criaConfig(QStringLiteral("Planta/L1"), QStringLiteral("A.CFG9"), QStringLiteral("Mancal LA"),
                   {{.imagem = 40, .filtro = 2, .linhas = 2, .contagens = contagens(1200, 30, 4096), .pulsos = pulsosA, .datas = {dia(1), dia(2)}}});
        criaConfig(QStringLiteral("Planta/L1"), QStringLiteral("B.CFG9"), QStringLiteral("Mancal LOA"),
                   {{.imagem = 40, .filtro = 2, .linhas = linhasB, .contagens = contagens(600, 120, 1024 << linhasB), .pulsos = Pulsos, .datas = {dia(3)}}});
    }
};

} // namespace koru::teste
