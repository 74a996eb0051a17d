-- A minimal set of rows so that the program runs; the demonstration catalog replaces it.
INSERT INTO tblAppMaster VALUES ('EXP','Expansion Tanks'),('THM','Thermal Expansion Tanks'),
  ('HYD','Hydropneumatic Tanks'),('ZQT','Shock Arrestor Tanks'),('GMP','Glycol Make-up Packages');
INSERT INTO tblFractionConversion VALUES (0.0625,'1/16'),(0.125,'1/8'),(0.1875,'3/16'),(0.25,'1/4'),
  (0.3125,'5/16'),(0.375,'3/8'),(0.4375,'7/16'),(0.5,'1/2'),(0.5625,'9/16'),(0.625,'5/8'),
  (0.6875,'11/16'),(0.75,'3/4'),(0.8125,'13/16'),(0.875,'7/8'),(0.9375,'15/16');
INSERT INTO tblPipeMaster VALUES ('2" Sch 40','DN50 Sch 40','40',2.067,40.27);
