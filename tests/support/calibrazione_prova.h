#pragma once
// The digitiser's calibration in the core and graph tests: columns 100..600 for x = 0..10;
// rows 500..100 for y = 0..100, 450..250 for z = 0..50, 300..150 for w = 0..10.
namespace supporto {

void calibra_tre_piani();

} // namespace supporto
