#include "table/TableSteps.h"

#include "table/TableMetrics.h"

TableSteps TableSteps::ForAspect(float aspect) {
    if (aspect < TableMetrics::WideAspect) return {60, 120, 1};
    return {45, 110, TableMetrics::WideScale};
}
