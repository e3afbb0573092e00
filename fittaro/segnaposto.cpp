// fittaro library
