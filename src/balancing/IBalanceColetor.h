#pragma once
// What the conversion of a collector's balancing jobs needs of a balancing computation: open a
// calibration file, compute, take the result as initial, trim, save the result file. The
// balancing window implements it (it then shows the last job); the jobs can also be computed
// without a window.
#include <QString>

namespace koru {

class IBalanceColetor {
public:
    virtual ~IBalanceColetor() = default;
    // None of these shows a message: a failure comes back as its text.
    virtual bool AbreCalBal(const QString& arq, QString* erro) = 0;
    // False with the reason when nothing was computed.
    virtual bool CalculaBalanceamento(QString* motivo) = 0;
    virtual bool DefineInicial() = 0;
    virtual bool RefinaManual() = 0;
    virtual bool SalvaBalDados(const QString& arq, QString* erro) = 0;
};

} // namespace koru
