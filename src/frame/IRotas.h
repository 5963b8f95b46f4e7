#pragma once
// What a signal frame uses of the routes window and of the machine record (the routes
// subsystem implements both; the main window hands them over through IPrincipal).
// TRotasDados and TCadastroDados are plain implementations for frames without them (tests).
#include <QString>

#include <algorithm>
#include <vector>

namespace koru {

// The routes and inspection window.
class IRotas {
public:
    virtual ~IRotas() = default;
    virtual bool Visivel() const = 0;
    // Its analysis check box (chkbxAnalise): a trend row is always opened, and removing a row
    // leaves the window as it is.
    virtual bool chkbxAnalise() const = 0;
    // The window's state remembered and the window minimised (so that a question of the frame
    // is seen), and shown again in the remembered state.
    virtual void Minimiza() = 0;
    virtual void Restaura() = 0;
};

// One event of the machine record's history (GridHistorico): its date (a day number, 0 when
// the row holds no date) and its title.
struct TEventoHistorico {
    double Data = 0;
    QString Titulo;
};

// The machine record of the open data folder.
class ICadastroMaquina {
public:
    virtual ~ICadastroMaquina() = default;
    // The events of the history in the order of its rows.
    virtual std::vector<TEventoHistorico> Historico() const = 0;
    // An event added to the history (in its last row, or a new one when that is not empty),
    // the rows sorted by date and the record saved. False, said to the user, when the record
    // could not be saved.
    virtual bool AdicionaHistorico(double data, const QString& titulo) = 0;
    // Shows the machine record window (the main window's "Cadastro").
    virtual void Mostra() = 0;
};

// A routes window without a window: plain fields.
class TRotasDados : public IRotas {
public:
    bool visivel = false;
    bool analise = false;
    bool minimizada = false;
    int minimizacoes = 0;
    bool Visivel() const override { return visivel; }
    bool chkbxAnalise() const override { return analise; }
    void Minimiza() override
    {
        minimizada = true;
        ++minimizacoes;
    }
    void Restaura() override { minimizada = false; }
};

// A machine record held in memory.
class TCadastroDados : public ICadastroMaquina {
public:
    std::vector<TEventoHistorico> eventos;
    bool salvaOk = true;
    int mostrado = 0;
    std::vector<TEventoHistorico> Historico() const override { return eventos; }
    bool AdicionaHistorico(double data, const QString& titulo) override
    {
        eventos.push_back({data, titulo});
        std::stable_sort(eventos.begin(), eventos.end(),
                         [](const TEventoHistorico& a, const TEventoHistorico& b) { return a.Data < b.Data; });
        return salvaOk;
    }
    void Mostra() override { ++mostrado; }
};

} // namespace koru
