#pragma once
// A main window for the configuration document without widgets: channel windows that hold real
// signal frames and write and read the channel object with its frame objects as the channel
// window does, folders in a temporary base folder, scripted dialogs and a log of what happened
// to the windows.
#include "channel/ConfigCanal.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "shell/DocumentoConfig.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace koru::teste {

struct JanelaFake {
    TCanalDados canal;
    std::vector<std::unique_ptr<TFrameSinal>> abas;
    QString enderArquivoAudio;
};

class PrincipalConfigFake : public IPrincipalConfig {
public:
    // The main-window fields the frames read.
    TPrincipalDados dados;
    QString dashboard;
    QString alarmes;
    bool mudou = false;
    bool abrindo = false;
    int aberturas = 0;  // ConcluiAbertura calls
    TConexaoConfig conexao;
    std::vector<std::unique_ptr<JanelaFake>> janelas;
    QStringList eventos;            // "nova 3", "fecha 4", "le 0"
    std::set<int> recusaFechar;     // windows that refuse to close
    int falhaCanal = -1;            // window whose channel object cannot be made
    std::deque<QString> dialogos;   // answers of the save and open dialogs
    QStringList propostas;          // folder and name each dialog proposed
    int selecoesRecusadas = 0;

    explicit PrincipalConfigFake(const QString& base) { dados.diretorioBase = base; }

    JanelaFake& janela(int i) { return *janelas.at(size_t(i)); }
    TFrameSinal& aba(int i, int j) { return *janela(i).abas.at(size_t(j)); }

    // A new channel window with n tabs.
    JanelaFake& adicionaJanela(const QString& nome, int nAbas = 1)
    {
        NovaJanela();
        JanelaFake& j = *janelas.back();
        j.canal.nome = nome;
        while (int(j.abas.size()) < nAbas)
            novaAba(j);
        return j;
    }
    TFrameSinal& novaAba(JanelaFake& j)
    {
        j.abas.push_back(std::make_unique<TFrameSinal>(&j.canal, &dados));
        j.abas.back()->FrameCreate();
        return *j.abas.back();
    }

    // ---- IJanelasConfig ----
    int QuantidadeJanelas() const override { return int(janelas.size()); }
    bool NovaJanela() override
    {
        eventos << QStringLiteral("nova %1").arg(janelas.size());
        janelas.push_back(std::make_unique<JanelaFake>());
        novaAba(*janelas.back());
        mudou = false;
        return true;
    }
    bool FechaJanela(int i) override
    {
        if (recusaFechar.count(i))
            return false;
        eventos << QStringLiteral("fecha %1").arg(i);
        janelas.erase(janelas.begin() + i);
        return true;
    }
    bool AbreConfigCanal(int i, const Json& canal, const QString& ender, QStringList& avisos) override
    {
        eventos << QStringLiteral("le %1").arg(i);
        JanelaFake& j = janela(i);
        j.enderArquivoAudio = ender;
        TConfigCanal c;
        LeObjetoCanal(canal, c);
        j.canal.nome = c.EditNomeCanal;
        j.canal.nrCanal = c.NrCanal;
        j.abas.resize(std::min(j.abas.size(), c.Abas.size()));
        for (size_t k = 0; k < c.Abas.size(); ++k) {
            if (k >= j.abas.size())
                novaAba(j);
            TFrameSinal& f = *j.abas[k];
            f.AbreConfigFrame(c.Abas[k], &avisos);
            f.MontaNome();
            f.AbreHistorico();
        }
        return true;
    }

    // ---- IPrincipalConfig ----
    QString DiretorioBase() const override { return dados.diretorioBase; }
    QString DiretorioDashBoard() const override { return dashboard; }
    QString DiretorioDados() const override { return dados.diretorioDados; }
    bool SelecionaDiretorioDados(const QString& pasta) override
    {
        if (!QDir(pasta).exists()) {
            ++selecoesRecusadas;
            return false;
        }
        dados.diretorioDados = pasta;
        return true;
    }
    QString NomeConfig() const override { return dados.nomeConfig; }
    void SetNomeConfig(const QString& n) override { dados.nomeConfig = n; }
    QString NomeArquivoAlarmes() const override { return alarmes; }
    void SetNomeArquivoAlarmes(const QString& n) override { alarmes = n; }
    bool MudouConfig() const override { return mudou; }
    void SetMudouConfig(bool m) override { mudou = m; }
    void SetAbrindoConfig(bool a) override { abrindo = a; }
    TConexaoConfig Conexao() const override { return conexao; }
    void SetConexao(const TConexaoConfig& c) override { conexao = c; }

    std::optional<Json> SalvaConfigCanal(int i, bool overWriteHst) override
    {
        if (i == falhaCanal)
            return std::nullopt;
        mudou = false;
        JanelaFake& j = janela(i);
        TConfigCanal c;
        c.EditNomeCanal = j.canal.nome;
        c.NrCanal = j.canal.nrCanal;
        for (auto& f : j.abas) {
            Json aba = Json::object();
            f->SalvaConfigAba(aba, overWriteHst);
            c.Abas.push_back(std::move(aba));
            c.Historico << QFileInfo(f->NomeHistorico).fileName();
        }
        return EscreveObjetoCanal(c);
    }
    TCanalSalvar PreparaCanal(int i) override
    {
        JanelaFake& j = janela(i);
        j.canal.nome = j.canal.nome.trimmed();
        TCanalSalvar c{j.canal.nome, j.canal.nrCanalCaption, j.canal.nrCanal, {}};
        for (auto& f : j.abas) {
            f->SetNorma();
            c.abas.push_back({f->ComboBoxLinhas, f->ComboBoxFiltro, f->BtnNormaImagem});
        }
        return c;
    }
    void MontaNomesAbas() override
    {
        for (auto& j : janelas)
            for (auto& f : j->abas) {
                f->MontaNome();
                if (!f->DiretorioDeDados.isEmpty())
                    QDir().mkpath(f->DiretorioDeDados);
            }
    }
    void IniciaAbertura() override {}
    void ConcluiAbertura() override { ++aberturas; }
    QString DialogoSalvarConfig(const QString& pasta, const QString& nome) override { return dialogo(pasta, nome); }
    QString DialogoAbrirConfig(const QString& pasta) override { return dialogo(pasta, QString()); }

private:
    QString dialogo(const QString& pasta, const QString& nome)
    {
        propostas << pasta << nome;
        if (dialogos.empty())
            return QString();
        const QString r = dialogos.front();
        dialogos.pop_front();
        return r;
    }
};

} // namespace koru::teste
