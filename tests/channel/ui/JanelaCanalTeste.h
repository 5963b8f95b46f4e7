#pragma once
// A channel window for tests: a plain main window (its answers as fields), a window area, the
// window with its first tab, a data folder below a base folder, and bearings to put in lists.
#include "channel/ui/FrmCanal.h"

#include "core/Tipos.h"
#include "device/LinkColetor.h"
#include "frame/IPrincipal.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace koru::teste {

struct Principal : IPrincipalCanal {
    bool adquirindo = false, mudou = false, abrindo = false, movendo = false;
    QString nomeConfig;
    QString salvaComo;  // the name the save-as gives, empty when it is cancelled
    int salvamentos = 0;
    QList<int> fechadas;
    LinkColetor* link = nullptr;
    TPreferenciasCanal prefs;
    std::vector<IJanelaCanal*> janelas;
    std::function<bool(int)> ler;
    std::pair<int, int> abaAtiva{-1, -1};

    bool Adquirindo() const override { return adquirindo; }
    QString NomeConfig() const override { return nomeConfig; }
    bool MudouConfig() const override { return mudou; }
    bool MenuSalvaConfigClick() override
    {
        ++salvamentos;
        if (salvaComo.isEmpty())
            return false;
        QFile f(salvaComo);
        f.open(QIODevice::WriteOnly);
        nomeConfig = salvaComo;
        mudou = false;
        return true;
    }
    void FechouJanela(int i) override { fechadas << i; }
    bool AbrindoConfig() const override { return abrindo; }
    bool MovendoSplit() const override { return movendo; }
    void SetMovendoSplit(bool m) override { movendo = m; }
    LinkColetor* Coletor() const override { return link; }
    TPreferenciasCanal PreferenciasCanal() const override { return prefs; }
    void LimpaNomeConfig() override { nomeConfig.clear(); }
    int QuantidadeJanelas() const override { return int(janelas.size()); }
    IJanelaCanal* JanelaCanal(int i) const override { return janelas.at(size_t(i)); }
    void SetAbaAtiva(int canal, int aba) override { abaAtiva = {canal, aba}; }
    bool LeituraDisponivel() const override { return bool(ler); }
    bool LerEsseCanal(int i) override { return ler(i); }
    // The bearing search panel: its selection, and where it was sent (-1 back home).
    TRol rolSelected;
    QList<int> buscaRol;
    TRol RolSelected() const override { return rolSelected; }
    void Set_Panel_Busca_Rol(int i) override { buscaRol << i; }
};

struct Janela {
    Principal p;
    TPrincipalDados dados;
    QMdiArea area;
    QPointer<TFrmCanal> j;
    explicit Janela(LinkColetor* link = nullptr)
    {
        p.link = link;
        area.resize(1200, 1000);
        area.show();
        j = new TFrmCanal(p, dados);
        area.addSubWindow(j);
        j->show();
        j->NovaAba();
        p.janelas.push_back(j);
    }
    ~Janela() { delete j; }
};

// A data folder below a base folder, as the data-folder tree selects it.
struct Pastas {
    QTemporaryDir dir;
    QString base = dir.path() + QLatin1Char('/');
    QString dados = base + QStringLiteral("Maquina");
    Pastas() { QDir().mkpath(dados); }
    void aplica(Janela& w) const
    {
        w.dados.diretorioBase = base;
        w.dados.diretorioDados = dados;
    }
};

inline TRol rolamento(const char* marca, const char* tipo, int elementos, int ftf)
{
    TRol r;
    r.Marca = QString::fromLatin1(marca);
    r.Tipo = QString::fromLatin1(tipo);
    r.QtEle = elementos;
    r.FTF = ftf;
    r.BSF = 2000 + ftf;
    r.BPFO = 3000 + ftf;
    r.BPFI = 5000 + ftf;
    return r;
}

} // namespace koru::teste
